#include "features/auth/domain/user_role.h"

UserRole UserRole::fromValue(QStringView code) {
    if (code == u"admin_national" || code == u"super_admin") {
        return superAdmin;
    }
    if (code == u"superviseur_zolt") {
        return superviseurZolt;
    }
    if (code == u"admin_regional" || code == u"admin") {
        return admin;
    }
    if (code == u"chef_service") {
        return chefService;
    }
    return viewer;
}

QString UserRole::dbCode() const {
    switch (value_) {
        case superAdmin:
            return QStringLiteral("admin_national");
        case superviseurZolt:
            return QStringLiteral("superviseur_zolt");
        case admin:
            return QStringLiteral("admin_regional");
        case chefService:
            return QStringLiteral("chef_service");
        case viewer:
            break;
    }
    return QStringLiteral("agent");
}
