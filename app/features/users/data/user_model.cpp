#include "features/users/data/user_model.h"

namespace {

std::optional<int> parsedInt(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d == static_cast<double>(static_cast<int>(d))) {
            return static_cast<int>(d);
        }
    }
    QString text;
    if (value.isString()) {
        text = value.toString();
    } else if (value.isBool()) {
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    } else if (value.isDouble()) {
        text = QString::number(value.toDouble());
    }
    bool ok = false;
    const int parsed = text.toInt(&ok);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

std::optional<QString> optionalText(const QJsonObject& json, QLatin1StringView key) {
    const QJsonValue value = json.value(key);
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble());
    }
    return std::nullopt;
}

QString text(const QJsonObject& json, QLatin1StringView key) {
    return optionalText(json, key).value_or(QString());
}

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

UserModel UserModel::fromJson(const QJsonObject& json) {
    using namespace Qt::Literals::StringLiterals;
    UserModel m;
    m.id = parsedInt(json.value("id"_L1)).value_or(0);
    m.nom = text(json, "nom"_L1);
    m.prenom = text(json, "prenom"_L1);
    m.email = text(json, "email"_L1);
    m.telephone = optionalText(json, "telephone"_L1);
    m.roleId = parsedInt(json.value("role_id"_L1)).value_or(0);
    m.roleLibelle = optionalText(json, "role_libelle"_L1);
    m.roleCode = optionalText(json, "role_code"_L1);
    m.regionId = parsedInt(json.value("region_id"_L1));
    m.regionNom = optionalText(json, "region_nom"_L1);
    m.structureId = parsedInt(json.value("structure_id"_L1));
    m.structureNom = optionalText(json, "structure_nom"_L1);
    m.serviceId = parsedInt(json.value("service_id"_L1));
    m.serviceNom = optionalText(json, "service_nom"_L1);
    m.matricule = optionalText(json, "matricule"_L1);
    m.fonction = optionalText(json, "fonction"_L1);
    m.avatar = optionalText(json, "avatar"_L1);
    m.signature = optionalText(json, "signature"_L1);
    m.actif = parsedInt(json.value("actif"_L1)).value_or(1);
    m.mfaActif = parsedInt(json.value("mfa_actif"_L1));
    return m;
}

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

User UserModel::toEntity() const {
    return User{id,          nom,          prenom,    email,      telephone,
                roleId,      roleLibelle,  roleCode,  regionId,   regionNom,
                structureId, structureNom, serviceId, serviceNom, matricule,
                fonction,    avatar,       signature, actif == 1, mfaActif.value_or(0) == 1};
}
