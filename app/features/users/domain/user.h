#pragma once

#include "core/data/paginated.h"

#include "features/auth/domain/user_role.h"

#include <QRgb>
#include <QString>

#include <optional>

// One account as user administration shows it. Immutable; equal when every field is.
struct User {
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
    bool actif = true;
    bool mfaActif = false;

    bool operator==(const User&) const = default;

    // First name, a space, last name, untrimmed.
    QString fullName() const;
    // Two letters from the first two words of the full name; "?" when it is empty.
    QString initials() const;
    // None without a role code; an unknown code reads as the viewer role.
    std::optional<UserRole> role() const;

    // One of eight avatar hues (0–7), stable for an id; the theme gives each its colour.
    static int avatarPaletteIndex(int id);
};

// One page of the user list.
// One page of the list.
using PaginatedUsers = Paginated<User>;
