/*
 * Reads one map point in a single pass, lenient on numbers and strict on texts. Ids and
 * coordinates that can't be read fall back to a default or none, while the FieldReader notes a
 * text field of the wrong type and lets the remaining reads go on. That note is checked once,
 * after the last text read, so a refused point yields a failure naming the key and not a partly
 * filled point.
 */
#include "features/map/data/carte_point_model.h"

#include "core/json/field_reader.h"
#include "core/json/json_value.h"

namespace {

// An integer as written, or decimal text; 17.0 and "abc" are not.
std::optional<int> wholeNumber(const JsonValue& value) {
    if (value.isInteger()) {
        return value.integer();
    }
    if (!value.isText()) {
        return std::nullopt;
    }
    bool ok = false;
    // Spaces around the digits are accepted, so " 17 " gives 17; "0x11" and a number beyond int's
    // range leave ok false.
    const int parsed = value.string()->trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

std::optional<double> coordinate(const JsonValue& value) {
    if (value.isNumber() || value.isText()) {
        return value.number();
    }
    return std::nullopt;
}

}  // namespace

Result<CartePoint> CartePointModel::fromJson(const JsonValue& json) {
    if (!json.isObject()) {
        return fail(
            ServerFailure(QStringLiteral("Point de carte illisible"), FailureCode::unknown));
    }
    FieldReader text(json);
    CartePoint p;
    p.id = wholeNumber(json["id"]).value_or(0);
    p.type = text.text("type", QString());
    p.libelle = text.text("libelle", QString());
    const std::optional<double> latitude = coordinate(json["latitude"]);
    const std::optional<double> longitude = coordinate(json["longitude"]);
    p.latitude = latitude.value_or(0.0);
    p.longitude = longitude.value_or(0.0);
    // One readable coordinate is enough: latitude 48.5 without a longitude gives 48.5, 0.0 with
    // hasPosition true.
    p.hasPosition = latitude.has_value() || longitude.has_value();
    p.sousTitre = text.text("sous_titre");
    // Read only to refuse a point the server wrote wrongly, as the other text fields.
    text.text("icone");
    text.text("couleur");
    p.etat = text.text("etat");
    // Kept as none when unreadable, unlike id, so a point without a region is not confused with
    // one in region 0.
    p.regionId = wholeNumber(json["region_id"]);
    p.typeStructure = text.text("type_structure");
    p.code = text.text("code");
    p.ville = text.text("ville");
    p.region = text.text("region");
    text.text("telephone");
    text.text("email");
    p.responsableNom = text.text("responsable_nom");
    p.agentQeltNom = text.text("agent_qelt_nom");
    p.agentQeltContact = text.text("agent_qelt_contact");
    p.agentQeltEmail = text.text("agent_qelt_email");
    // A text field added later must be read above this check, or its refusal goes unnoticed.
    if (!text.ok()) {
        return fail(
            ServerFailure(QStringLiteral("Point de carte illisible : « %1 » n'est pas un texte")
                              .arg(text.refusedKey()),
                          FailureCode::unknown));
    }
    const JsonValue data = json["data"];
    if (data.isObject()) {
        for (const auto& [key, value] : data.members()) {
            p.data.append({key, value.isNull() ? QStringLiteral("null") : value.text()});
        }
    }
    return p;
}
