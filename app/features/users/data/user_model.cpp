/*
 * Converts an account between the server's JSON, the flat UserModel and the domain's User. Reading
 * never fails: required fields fall back to a default and optional ones stay empty, so a caller
 * that needs a real account must check the id itself. Writing goes back to JSON with a smaller set
 * of keys than reading accepts. The integer flags become booleans only in the step to User.
 */
#include "features/users/data/user_model.h"

namespace {

// Text, or a number printed; none for anything else.
std::optional<QString> optionalText(const JsonValue& value) {
    if (value.isText() || value.isNumber()) {
        return value.text();
    }
    return std::nullopt;
}

// An empty optional leaves its key out of the object instead of writing null. The overload for
// integers keeps the same rule.
void insertIf(QJsonObject& json, QLatin1StringView key, const std::optional<QString>& value) {
    if (value) {
        json.insert(key, *value);
    }
}

void insertIf(QJsonObject& json, QLatin1StringView key, const std::optional<int>& value) {
    if (value) {
        json.insert(key, *value);
    }
}

}  // namespace

UserModel UserModel::fromJson(const JsonValue& json) {
    UserModel m;
    // A missing or unreadable id becomes 0, as does role_id below, while the region, structure and
    // service ids stay empty.
    m.id = json["id"].integer().value_or(0);
    m.nom = optionalText(json["nom"]).value_or(QString());
    m.prenom = optionalText(json["prenom"]).value_or(QString());
    m.email = optionalText(json["email"]).value_or(QString());
    m.telephone = optionalText(json["telephone"]);
    m.roleId = json["role_id"].integer().value_or(0);
    m.roleLibelle = optionalText(json["role_libelle"]);
    m.roleCode = optionalText(json["role_code"]);
    m.regionId = json["region_id"].integer();
    m.regionNom = optionalText(json["region_nom"]);
    m.structureId = json["structure_id"].integer();
    m.structureNom = optionalText(json["structure_nom"]);
    m.serviceId = json["service_id"].integer();
    m.serviceNom = optionalText(json["service_nom"]);
    m.matricule = optionalText(json["matricule"]);
    m.fonction = optionalText(json["fonction"]);
    m.avatar = optionalText(json["avatar"]);
    m.signature = optionalText(json["signature"]);
    // An account without this field counts as active, since toEntity() tests for 1; a missing
    // mfa_actif stays empty and ends up false.
    m.actif = json["actif"].integer().value_or(1);
    m.mfaActif = json["mfa_actif"].integer();
    return m;
}

// The role, region, structure and service labels are not written, nor are signature and mfa_actif,
// so fromJson(toJson()) does not give back an equal model when those were set.
QJsonObject UserModel::toJson() const {
    using namespace Qt::Literals::StringLiterals;
    QJsonObject json;
    json.insert("id"_L1, id);
    json.insert("nom"_L1, nom);
    json.insert("prenom"_L1, prenom);
    json.insert("email"_L1, email);
    insertIf(json, "telephone"_L1, telephone);
    json.insert("role_id"_L1, roleId);
    insertIf(json, "region_id"_L1, regionId);
    insertIf(json, "structure_id"_L1, structureId);
    insertIf(json, "service_id"_L1, serviceId);
    insertIf(json, "matricule"_L1, matricule);
    insertIf(json, "fonction"_L1, fonction);
    insertIf(json, "avatar"_L1, avatar);
    json.insert("actif"_L1, actif);
    return json;
}

User UserModel::toEntity() const& {
    // The temporary copy is an rvalue, so this call picks the && overload below and does not
    // recurse; the model itself keeps its texts.
    return UserModel(*this).toEntity();
}

User UserModel::toEntity() && {
    // Values are matched to User's fields by position: neighbours of the same type, such as nom
    // and prenom, would swap silently if the order changed on one side. The optional texts are
    // left moved-from, so the model should not be read afterwards.
    return User{id,
                std::move(nom),
                std::move(prenom),
                std::move(email),
                std::move(telephone),
                roleId,
                std::move(roleLibelle),
                std::move(roleCode),
                regionId,
                std::move(regionNom),
                structureId,
                std::move(structureNom),
                serviceId,
                std::move(serviceNom),
                std::move(matricule),
                std::move(fonction),
                std::move(avatar),
                std::move(signature),
                actif == 1,
                mfaActif.value_or(0) == 1};
}
