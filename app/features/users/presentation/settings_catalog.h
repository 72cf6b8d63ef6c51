#pragma once

#include "l10n/app_localizations.h"

#include <QString>

struct OfflineState;

// What the settings page words apart from the widgets: the initials of the profile card and the
// line of the connection tile. (The places it leads to are the modules' settings entries.)
class SettingsCatalog {
  public:
    // The first letters of the first two words of the name split at single spaces, upper case.
    static QString initials(const QString& fullName);
    static QString connectionLine(const AppLocalizations& l10n, const OfflineState& offline);
};
