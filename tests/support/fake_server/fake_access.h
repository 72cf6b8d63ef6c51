#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// What a seeded route asks of the signed-in account: a named permission (listed in the account's
// "permissions"), a minimum role (by the role levels the application uses: admin_national 100,
// superviseur_zolt 80, admin_regional 60, chef_service 40, agent 20), or both. An empty access is
// open to anyone the token check let through.
struct FakeAccess {
    QString permission;
    QString minimumRole;

    bool isOpen() const { return permission.isEmpty() && minimumRole.isEmpty(); }
    // Whether `account` (a row of the "users" table; none for a token that is no account's)
    // passes.
    bool allows(const std::optional<QJsonObject>& account) const;
    // As the route table shows it: "equipements.ecrire", "role>=admin_regional", or both joined by
    // a comma; empty when open.
    QString describe() const;

    // The level of a server role code; 0 for an unknown code.
    static int roleLevel(const QString& roleCode);
};
