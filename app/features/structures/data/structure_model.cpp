/*
 * Converts a structure between the server's JSON and the Structure type. Reading is uneven on
 * purpose: text fields go through a FieldReader that can refuse the whole object, while numbers
 * and the active flag pass through lenient readers that fall back to none or true. Writing is not
 * the mirror of reading, since toJson leaves out some fields that fromJson fills.
 */
#include "features/structures/data/structure_model.h"

#include "core/json/field_reader.h"

#include <cmath>
#include <limits>

namespace {

// An unset field is left out, not written as null. An empty string counts as set and is written.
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
    // Each comma becomes a point, so thousands separators do not work: "1,234.5" turns into
    // "1.234.5" and is refused, and "1,234" reads as 1.234.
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
    // Truncates toward zero before the range test: 12.7 gives 12, -0.5 gives 0, and 2147483647.9
    // still fits. The test must come before the cast, because converting a double outside int's
    // range is undefined behaviour.
    const double whole = std::trunc(*read);
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

std::optional<StructureRegion> StructureModel::regionFromJson(const JsonValue& row) {
    if (!row.isObject()) {
        return std::nullopt;
    }
    const std::optional<int> id = wholeNumber(row["id"]);
    if (!id) {
        return std::nullopt;
    }
    StructureRegion region{*id, {}};
    for (const char* key : {"libelle", "nom", "code"}) {
        // An empty text does not settle the label: with "libelle" empty and "nom" set to "Nord",
        // the result is "Nord". If none of the keys helps, the region is still returned with an
        // empty label, since only the id is required.
        if (region.label.isEmpty() && row[key].isText()) {
            region.label = row[key].text();
        }
    }
    return region;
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
        // Only these two spellings turn the flag off, after trimming and lowering, so " False " is
        // off. The text "0.0" and a blank text are on, although the number 0.0 is off.
        return !(text == u"0" || text == u"false");
    }
    return true;
}

tl::expected<Structure, QString> StructureModel::fromJson(const JsonValue& json) {
    Structure s;
    FieldReader fields(json);
    // These two get a default and are plain strings in Structure, so a missing code reads as
    // empty. The calls without a default fill optionals, where missing stays distinct from empty.
    s.code = fields.text("code", QString());
    s.libelle = fields.text("libelle", QString());
    s.type = fields.text("type");
    s.ville = fields.text("ville");
    s.responsableNom = fields.text("responsable_nom");
    s.adresse = fields.text("adresse");
    s.telephone = fields.text("telephone");
    s.email = fields.text("email");
    s.regionNom = fields.text("region_nom");
    s.agentQeltNom = fields.text("agent_qelt_nom");
    s.agentQeltContact = fields.text("agent_qelt_contact");
    s.agentQeltEmail = fields.text("agent_qelt_email");
    s.agentNom = fields.text("agent_nom");
    s.agentTelephone = fields.text("agent_telephone");
    s.agentEmail = fields.text("agent_email");
    // One check after the text reads covers them all, as the reader remembers the key it refused.
    // A new text field has to be read above this line, or its mismatch goes unnoticed.
    if (!fields.ok()) {
        return tl::make_unexpected(
            QStringLiteral("type inattendu pour « %1 »").arg(fields.refusedKey()));
    }
    // Numbers and the flag are lenient: a number in a text reads, anything else is none.
    s.id = wholeNumber(json["id"]);
    s.actif = flag(json["actif"]);
    s.regionId = wholeNumber(json["region_id"]);
    s.latitude = number(json["latitude"]);
    s.longitude = number(json["longitude"]);
    return s;
}

// The region's name and the agent_nom, agent_telephone and agent_email values are read by fromJson
// but not sent back, so a structure passed through toJson and fromJson loses them.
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
    // Written as a number; flag reads 1 back as true and 0 as false, so the value survives the
    // round trip.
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
