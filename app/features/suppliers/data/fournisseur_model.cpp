#include "features/suppliers/data/fournisseur_model.h"

#include "core/json/json_value.h"

#include <cmath>

namespace {

bool readText(const JsonValue& value, std::optional<QString>& out) {
    if (value.isAbsent()) {
        out.reset();
        return true;
    }
    if (!value.isText()) {
        return false;
    }
    out = value.string();
    return true;
}

// A number's integer part, 0 for null or missing; false when of another kind.
bool readCount(const JsonValue& value, int& out) {
    if (value.isAbsent()) {
        out = 0;
        return true;
    }
    if (!value.isNumber()) {
        return false;
    }
    const double number = value.number().value_or(0.0);
    if (!std::isfinite(number) || std::abs(number) > 2147483647.0) {
        return false;
    }
    out = static_cast<int>(std::trunc(number));
    return true;
}

}  // namespace

bool FournisseurModel::activeFlag(const JsonValue& value) {
    if (value.isBool()) {
        return value.boolean().value_or(true);
    }
    if (value.isNumber()) {
        return value.number().value_or(1.0) != 0.0;
    }
    if (value.isText()) {
        const QString text = value.string().value_or(QString()).trimmed().toLower();
        return text != u"0" && text != u"false";
    }
    return true;
}

std::optional<FournisseurModel> FournisseurModel::fromJson(const JsonValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    Fournisseur f;
    const JsonValue id = json["id"];
    if (!id.isAbsent()) {
        if (!id.isInteger() || !id.integer()) {
            return std::nullopt;
        }
        f.id = id.integer();
    }
    std::optional<QString> nom;
    if (!readText(json["nom"], nom) || !readText(json["contact"], f.contact) ||
        !readText(json["telephone"], f.telephone) || !readText(json["email"], f.email) ||
        !readText(json["adresse"], f.adresse) || !readText(json["notes"], f.notes) ||
        !readText(json["siret"], f.siret) ||
        !readCount(json["equipements_count"], f.equipementsCount)) {
        return std::nullopt;
    }
    f.nom = nom.value_or(QString());
    f.actif = activeFlag(json["actif"]);
    return FournisseurModel(std::move(f));
}

QJsonObject FournisseurModel::toJson() const {
    QJsonObject out;
    const Fournisseur& f = fournisseur_;
    if (f.id) {
        out.insert(QStringLiteral("id"), *f.id);
    }
    out.insert(QStringLiteral("nom"), f.nom);
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"contact", &f.contact}, {"telephone", &f.telephone}, {"email", &f.email},
        {"adresse", &f.adresse}, {"notes", &f.notes},         {"siret", &f.siret}};
    for (const auto& [key, value] : texts) {
        if (*value) {
            out.insert(QLatin1String(key), **value);
        }
    }
    out.insert(QStringLiteral("actif"), f.actif);
    return out;
}
