#include "features/structures/data/structure_model.h"

#include <cmath>
#include <limits>

namespace {

// A text field: a string, or nothing for null and missing; any other kind is refused.
bool readText(const JsonValue& json, const char* key, std::optional<QString>& out, QString& error) {
    const JsonValue value = json[key];
    if (value.isAbsent()) {
        out.reset();
        return true;
    }
    if (!value.isText()) {
        error = QStringLiteral("type inattendu pour « %1 »").arg(QString::fromLatin1(key));
        return false;
    }
    out = value.text();
    return true;
}

void putText(QJsonObject& json, const char* key, const std::optional<QString>& value) {
    if (value) {
        json.insert(QString::fromLatin1(key), *value);
    }
}

}  // namespace

std::optional<double> StructureModel::parseDecimal(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = trimmed.toDouble(&ok);  // the C locale, whatever the default one
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> StructureModel::number(const JsonValue& value) {
    if (value.isNumber()) {
        return value.number();
    }
    if (value.isText()) {
        return parseDecimal(value.text());
    }
    return std::nullopt;
}

std::optional<int> StructureModel::wholeNumber(const JsonValue& value) {
    const std::optional<double> read = number(value);
    if (!read) {
        return std::nullopt;
    }
    const double whole = std::trunc(*read);
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

bool StructureModel::flag(const JsonValue& value) {
    if (value.isBool()) {
        return value.flag();
    }
    if (value.isNumber()) {
        return value.number().value_or(1) != 0;
    }
    if (value.isText()) {
        // Servers that send their flags as text say "0" or "false" for an inactive row.
        const QString text = value.text().trimmed().toLower();
        return !(text == u"0" || text == u"false");
    }
    return true;
}

tl::expected<Structure, QString> StructureModel::fromJson(const JsonValue& json) {
    Structure s;
    QString error;
    std::optional<QString> code;
    std::optional<QString> libelle;
    const bool read =
        readText(json, "code", code, error) && readText(json, "libelle", libelle, error) &&
        readText(json, "type", s.type, error) && readText(json, "ville", s.ville, error) &&
        readText(json, "responsable_nom", s.responsableNom, error) &&
        readText(json, "adresse", s.adresse, error) &&
        readText(json, "telephone", s.telephone, error) &&
        readText(json, "email", s.email, error) &&
        readText(json, "region_nom", s.regionNom, error) &&
        readText(json, "agent_qelt_nom", s.agentQeltNom, error) &&
        readText(json, "agent_qelt_contact", s.agentQeltContact, error) &&
        readText(json, "agent_qelt_email", s.agentQeltEmail, error) &&
        readText(json, "agent_nom", s.agentNom, error) &&
        readText(json, "agent_telephone", s.agentTelephone, error) &&
        readText(json, "agent_email", s.agentEmail, error);
    if (!read) {
        return tl::make_unexpected(error);
    }
    s.id = wholeNumber(json["id"]);
    s.code = code.value_or(QString());
    s.libelle = libelle.value_or(QString());
    s.actif = flag(json["actif"]);
    s.regionId = wholeNumber(json["region_id"]);
    s.latitude = number(json["latitude"]);
    s.longitude = number(json["longitude"]);
    return s;
}

QJsonObject StructureModel::toJson(const Structure& s) {
    QJsonObject json;
    if (s.id) {
        json.insert(QStringLiteral("id"), *s.id);
    }
    json.insert(QStringLiteral("code"), s.code);
    json.insert(QStringLiteral("libelle"), s.libelle);
    putText(json, "type", s.type);
    putText(json, "ville", s.ville);
    putText(json, "responsable_nom", s.responsableNom);
    putText(json, "adresse", s.adresse);
    putText(json, "telephone", s.telephone);
    putText(json, "email", s.email);
    json.insert(QStringLiteral("actif"), s.actif ? 1 : 0);
    if (s.regionId) {
        json.insert(QStringLiteral("region_id"), *s.regionId);
    }
    putText(json, "agent_qelt_nom", s.agentQeltNom);
    putText(json, "agent_qelt_contact", s.agentQeltContact);
    putText(json, "agent_qelt_email", s.agentQeltEmail);
    if (s.latitude) {
        json.insert(QStringLiteral("latitude"), *s.latitude);
    }
    if (s.longitude) {
        json.insert(QStringLiteral("longitude"), *s.longitude);
    }
    return json;
}
