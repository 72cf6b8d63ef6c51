/*
 * Converts a service between its JSON form and the domain type. Reading chains two helpers that
 * answer whether the kind was acceptable and leave the value, or none, in an out parameter, so the
 * first bad field ends the whole read. Writing covers fewer fields than reading.
 */
#include "features/services/data/service_model.h"

#include "core/json/json_value.h"

#include <cmath>

namespace {

// A number or null (its integer part); none for null or missing; false when of another kind.
bool readWhole(const JsonValue& value, std::optional<int>& out) {
    if (value.isAbsent()) {
        out.reset();
        return true;
    }
    if (!value.isNumber()) {
        return false;
    }
    const double number = value.number().value_or(0.0);
    // Must come before the cast, which is undefined for a double outside the int range; NaN needs
    // the isfinite test because it compares false with the limit.
    if (!std::isfinite(number) || std::abs(number) > 2147483647.0) {
        return false;
    }
    out = static_cast<int>(std::trunc(number));
    return true;
}

// Same contract as readWhole: absent clears the output and succeeds, another kind fails and leaves
// the output untouched. A number is not converted to text.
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

}  // namespace

// Has no failure result, unlike the strict readers above: a list or an object falls through to the
// last return and counts as active. " False " is inactive, while "no" is active.
bool ServiceModel::activeFlag(const JsonValue& value) {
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

std::optional<ServiceModel> ServiceModel::fromJson(const JsonValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    Service s;
    const JsonValue id = json["id"];
    if (!id.isAbsent()) {
        // Stricter than the other whole numbers: a "region_id" of 7.5 is read as 7, but an id of
        // 7.5 refuses the service, since a truncated id could name another one.
        if (!id.isInteger()) {
            return std::nullopt;
        }
        s.id = id.integer();
    }
    // These three are plain values in Service, so they pass through optionals and get a default
    // when absent; the other fields are optional there and are read in place.
    std::optional<int> structureId;
    std::optional<QString> code;
    std::optional<QString> libelle;
    if (!readWhole(json["structure_id"], structureId) || !readText(json["code"], code) ||
        !readText(json["libelle"], libelle) ||
        !readText(json["responsable_nom"], s.responsableNom) ||
        !readText(json["structure"], s.structure) ||
        !readText(json["structure_code"], s.structureCode) ||
        !readWhole(json["region_id"], s.regionId) || !readText(json["region"], s.region) ||
        !readText(json["region_code"], s.regionCode)) {
        return std::nullopt;
    }
    s.structureId = structureId.value_or(0);
    s.code = code.value_or(QString());
    s.libelle = libelle.value_or(QString());
    s.actif = activeFlag(json["actif"]);
    return ServiceModel(std::move(s));
}

QJsonObject ServiceModel::toJson() const {
    QJsonObject out;
    // A service without an id yields an object with no "id" key at all, not a null one.
    if (service_.id) {
        out.insert(QStringLiteral("id"), *service_.id);
    }
    out.insert(QStringLiteral("structure_id"), service_.structureId);
    out.insert(QStringLiteral("code"), service_.code);
    out.insert(QStringLiteral("libelle"), service_.libelle);
    if (service_.responsableNom) {
        out.insert(QStringLiteral("responsable_nom"), *service_.responsableNom);
    }
    out.insert(QStringLiteral("actif"), service_.actif);
    return out;
}
