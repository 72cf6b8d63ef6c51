/*
 * Finds the labels of roles and account states in the userRoles and userStatuses tables; the
 * active flag is turned into a status by userStatusOf first.
 */
#include "features/users/presentation/user_l10n.h"

#include "features/auth/domain/user_roles.h"
#include "features/users/domain/user_statuses.h"

QString UserL10n::userRoleLabel(const AppLocalizations& l10n, UserRole role) {
    return userRoles.label(role.value(), l10n);
}

QString UserL10n::userRoleLabelForCode(const AppLocalizations& l10n, const QString& code) {
    return userRoles.labelOfWire(code, l10n);
}

QString UserL10n::userActiveStatusLabel(const AppLocalizations& l10n, bool active) {
    return userStatuses.label(userStatusOf(active), l10n);
}
