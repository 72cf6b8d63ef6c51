#include "core/network/api_envelope.h"

#include <cmath>
#include <limits>

std::optional<int> ApiEnvelope::readInt(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && std::floor(number) == number &&
            number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (value.isString()) {
        // QString::toInt reads with the C locale whatever the default locale is.
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok, 10);
        if (ok) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<ApiEnvelope> ApiEnvelope::read(const QJsonValue& body) {
    if (!body.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = body.toObject();
    ApiEnvelope envelope;
    const QJsonValue success = object.value(QLatin1String("success"));
    envelope.success = success.isBool() && success.toBool();
    envelope.data = object.value(QLatin1String("data"));

    const QJsonValue message = object.value(QLatin1String("message"));
    if (message.isString()) {
        envelope.message = message.toString();
    }

    const QJsonObject errors = object.value(QLatin1String("errors")).toObject();
    for (auto it = errors.begin(); it != errors.end(); ++it) {
        QStringList texts;
        if (it.value().isString()) {
            texts.append(it.value().toString());
        } else if (it.value().isArray()) {
            for (const QJsonValue& item : it.value().toArray()) {
                if (item.isString()) {
                    texts.append(item.toString());
                }
            }
        }
        if (!texts.isEmpty()) {
            envelope.errors.insert(it.key(), texts);
        }
    }

    const QJsonValue pagination = object.value(QLatin1String("pagination"));
    if (pagination.isObject()) {
        const QJsonObject p = pagination.toObject();
        envelope.pagination = ApiPagination{readInt(p.value(QLatin1String("total"))),
                                            readInt(p.value(QLatin1String("page"))),
                                            readInt(p.value(QLatin1String("per_page")))};
    }
    return envelope;
}
