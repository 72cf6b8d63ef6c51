/*
 * Judges a JSON body by its key names, not its values: carriesSecret and valueCarriesSecret call
 * each other to go down through nested objects and arrays, and the first suspect key ends the
 * search.
 */
#include "core/data/write_queue.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace {

// Key names compared without case, "_" or "-".
bool keyIsSecret(const QString& key) {
    QString k = key.toLower();
    k.remove(QLatin1Char('_')).remove(QLatin1Char('-'));
    static const QStringList contained = {
        QStringLiteral("password"),   QStringLiteral("passwd"), QStringLiteral("motdepasse"),
        QStringLiteral("secret"),     QStringLiteral("token"),  QStringLiteral("apikey"),
        QStringLiteral("privatekey"),
    };
    // Matched against the whole key only: "pwdHint" becomes "pwdhint" and passes, while
    // "Access-Token" becomes "accesstoken" and is caught because it contains "token".
    static const QStringList whole = {QStringLiteral("mdp"), QStringLiteral("pwd")};
    if (whole.contains(k)) {
        return true;
    }
    for (const QString& word : contained) {
        if (k.contains(word)) {
            return true;
        }
    }
    return false;
}

bool valueCarriesSecret(const QJsonValue& value) {
    if (value.isObject()) {
        return WriteQueue::carriesSecret(value.toObject());
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(),
                           [](const QJsonValue& v) { return valueCarriesSecret(v); });
    }
    return false;
}

}  // namespace

bool WriteQueue::carriesSecret(const QJsonObject& body) {
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (keyIsSecret(it.key()) || valueCarriesSecret(it.value())) {
            return true;
        }
    }
    return false;
}
