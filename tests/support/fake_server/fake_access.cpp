/*
 * Decides whether an account may use a route, and renders the same demand as text. A permission
 * and a minimum role are checked one after the other, so when both are set both must hold. Roles
 * are compared through numeric levels, so codes that share a level count as equal.
 */
#include "support/fake_server/fake_access.h"

#include <QJsonArray>
#include <QStringList>

bool FakeAccess::allows(const std::optional<QJsonObject>& account) const {
    if (isOpen()) {
        return true;
    }
    if (!account) {
        return false;
    }
    if (!permission.isEmpty() &&
        !account->value(QStringLiteral("permissions")).toArray().contains(permission)) {
        return false;
    }
    // With "agent" (20) as the minimum, chef_service (40) passes; with "admin_regional" (60) it
    // does not. An account whose role code is unknown has level 0 and fails any known minimum.
    return minimumRole.isEmpty() ||
           roleLevel(account->value(QStringLiteral("role_code")).toString()) >=
               roleLevel(minimumRole);
}

QString FakeAccess::describe() const {
    QStringList parts;
    if (!permission.isEmpty()) {
        parts.append(permission);
    }
    if (!minimumRole.isEmpty()) {
        parts.append(QStringLiteral("role>=") + minimumRole);
    }
    return parts.join(u',');
}

int FakeAccess::roleLevel(const QString& roleCode) {
    if (roleCode == u"admin_national" || roleCode == u"super_admin") {
        return 100;
    }
    if (roleCode == u"superviseur_zolt") {
        return 80;
    }
    if (roleCode == u"admin_regional" || roleCode == u"admin") {
        return 60;
    }
    if (roleCode == u"chef_service") {
        return 40;
    }
    if (roleCode == u"agent" || roleCode == u"viewer") {
        return 20;
    }
    return 0;
}
