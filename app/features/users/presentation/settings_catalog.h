#pragma once

#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>

class RouteAccess;
struct OfflineState;
struct UserSession;

// One place the settings page leads to: its glyph, title, explanation line and route, and whether
// the route opens on top of the current screen (push) or replaces it (go).
struct SettingsLink {
    UserGlyph glyph = UserGlyph::settings;
    QString title;
    QString line;
    QString route;
    bool onTop = false;

    bool operator==(const SettingsLink&) const = default;
};

// What the settings page shows for a user, apart from the widgets: the administration tiles and
// the shortcuts the role and permissions allow, the initials of the profile card and the line of
// the connection tile.
class SettingsCatalog {
  public:
    // In their order; empty when none applies (then the page shows no administration section).
    static QList<SettingsLink> administrationLinks(const AppLocalizations& l10n,
                                                   const UserSession& user,
                                                   const RouteAccess& access);
    // The shortcuts whose route the user's role may open.
    static QList<SettingsLink> quickNavLinks(const AppLocalizations& l10n, const UserSession& user,
                                             const RouteAccess& access);
    // The first letters of the first two words of the name split at single spaces, upper case.
    static QString initials(const QString& fullName);
    static QString connectionLine(const AppLocalizations& l10n, const OfflineState& offline);
};
