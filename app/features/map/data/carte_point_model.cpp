#include "features/map/data/carte_point_model.h"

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
    const int parsed = value.string()->trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

std::optional<double> coordinate(const JsonValue& value) {
    if (value.isNumber() || value.isText()) {
        return value.number();
    }
    return std::nullopt;
}

struct TextReader {
    const JsonValue& json;
    std::optional<QString> badKey;

    std::optional<QString> optional(const char* key) {
        const JsonValue value = json[key];
        if (value.isAbsent()) {
            return std::nullopt;
        }
        if (!value.isText()) {
            if (!badKey) {
                badKey = QString::fromLatin1(key);
            }
            return std::nullopt;
        }
        return value.string();
    }
    QString required(const char* key) { return optional(key).value_or(QString()); }
};

}  // namespace

CarteResult<CartePoint> CartePointModel::fromJson(const JsonValue& json) {
    if (!json.isObject()) {
        return tl::unexpected(CarteFailure{CarteFailure::Kind::unreadable,
                                           QStringLiteral("Point de carte illisible")});
    }
    TextReader text{json, std::nullopt};
    CartePoint p;
    p.id = wholeNumber(json["id"]).value_or(0);
    p.type = text.required("type");
    p.libelle = text.required("libelle");
    const std::optional<double> latitude = coordinate(json["latitude"]);
    const std::optional<double> longitude = coordinate(json["longitude"]);
    p.latitude = latitude.value_or(0.0);
    p.longitude = longitude.value_or(0.0);
    p.hasPosition = latitude.has_value() || longitude.has_value();
    p.sousTitre = text.optional("sous_titre");
    // Read only to refuse a point the server wrote wrongly, as the other text fields.
    text.optional("icone");
    text.optional("couleur");
    p.etat = text.optional("etat");
    p.regionId = wholeNumber(json["region_id"]);
    p.typeStructure = text.optional("type_structure");
    p.code = text.optional("code");
    p.ville = text.optional("ville");
    p.region = text.optional("region");
    text.optional("telephone");
    text.optional("email");
    p.responsableNom = text.optional("responsable_nom");
    p.agentQeltNom = text.optional("agent_qelt_nom");
    p.agentQeltContact = text.optional("agent_qelt_contact");
    p.agentQeltEmail = text.optional("agent_qelt_email");
    if (text.badKey) {
        return tl::unexpected(
            CarteFailure{CarteFailure::Kind::unreadable,
                         QStringLiteral("Point de carte illisible : « %1 » n'est pas un texte")
                             .arg(*text.badKey)});
    }
    const JsonValue data = json["data"];
    if (data.isObject()) {
        for (const auto& [key, value] : data.members()) {
            p.data.append({key, value.isNull() ? QStringLiteral("null") : value.text()});
        }
    }
    return p;
}
