#pragma once

#include "core/json/json_value.h"
#include "features/users/domain/user.h"

#include <QJsonObject>

// The server's JSON of an account, read leniently: numbers may come as text.
struct UserModel {
    int id = 0;
    QString nom;
    QString prenom;
    QString email;
    std::optional<QString> telephone;
    int roleId = 0;
    std::optional<QString> roleLibelle;
    std::optional<QString> roleCode;
    std::optional<int> regionId;
    std::optional<QString> regionNom;
    std::optional<int> structureId;
    std::optional<QString> structureNom;
    std::optional<int> serviceId;
    std::optional<QString> serviceNom;
    std::optional<QString> matricule;
    std::optional<QString> fonction;
    std::optional<QString> avatar;
    std::optional<QString> signature;
    int actif = 1;
    std::optional<int> mfaActif;

    bool operator==(const UserModel&) const = default;

    static UserModel fromJson(const JsonValue& json);
    QJsonObject toJson() const;
    // Active and MFA only when the server's integer is exactly 1.
    User toEntity() const&;
    // The same, moving the texts out (a model read only to be mapped).
    User toEntity() &&;
};
