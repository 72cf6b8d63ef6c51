#pragma once

#include "features/auth/domain/user_role.h"
#include "l10n/app_localizations.h"

#include <QString>

// The texts that name roles and account states in user administration.
class UserL10n {
  public:
    static QString userRoleLabel(const AppLocalizations& l10n, UserRole role);
    // Known server codes compare exactly; any other code is shown as it is.
    static QString userRoleLabelForCode(const AppLocalizations& l10n, const QString& code);
    static QString userActiveStatusLabel(const AppLocalizations& l10n, bool active);
};
