#include "features/users/presentation/user_l10n.h"

QString UserL10n::userRoleLabel(const AppLocalizations& l10n, UserRole role) {
    switch (role.value()) {
        case UserRole::superAdmin:
            return QStringLiteral("Super Admin");
        case UserRole::superviseurZolt:
            return l10n.twin(u"Superviseur ZOLT", u"ZOLT Supervisor");
        case UserRole::admin:
            return QStringLiteral("CSI");
        case UserRole::chefService:
            return QStringLiteral("CSIA");
        case UserRole::viewer:
            return QStringLiteral("Agent");
    }
    return QStringLiteral("Agent");
}

QString UserL10n::userRoleLabelForCode(const AppLocalizations& l10n, const QString& code) {
    if (code == u"admin_national" || code == u"super_admin") {
        return userRoleLabel(l10n, UserRole::superAdmin);
    }
    if (code == u"superviseur_zolt") {
        return userRoleLabel(l10n, UserRole::superviseurZolt);
    }
    if (code == u"admin_regional" || code == u"admin") {
        return userRoleLabel(l10n, UserRole::admin);
    }
    if (code == u"chef_service") {
        return userRoleLabel(l10n, UserRole::chefService);
    }
    if (code == u"agent" || code == u"viewer") {
        return userRoleLabel(l10n, UserRole::viewer);
    }
    return code;
}

QString UserL10n::userActiveStatusLabel(const AppLocalizations& l10n, bool active) {
    return active ? l10n.twin(u"Actif", u"Active") : l10n.twin(u"Inactif", u"Inactive");
}
