#pragma once

#include "features/auth/domain/user_role.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>

// The user form's rules, run when the save button is pressed. Each answers the message to show
// under its field, or the empty text when the value passes.
class UserFormValidators {
  public:
    static QString firstName(const AppLocalizations& l10n, const QString& text);
    static QString lastName(const AppLocalizations& l10n, const QString& text);
    // Required, and holding "@" and "." somewhere.
    static QString email(const AppLocalizations& l10n, const QString& text);
    static QString role(const AppLocalizations& l10n, const std::optional<UserRole>& role);
    // An agent needs a structure shown as chosen.
    static QString structure(const AppLocalizations& l10n, const std::optional<UserRole>& role,
                             bool structureShown);
    // Required and 8 characters at least, spaces counted: the text is never trimmed.
    static QString password(const AppLocalizations& l10n, const QString& text);
    static QString confirmation(const AppLocalizations& l10n, const QString& password,
                                const QString& confirmation);
};
