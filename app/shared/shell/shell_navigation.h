#pragma once

#include "features/auth/domain/user_session.h"
#include "shared/shell/shell_icons.h"

#include <QString>

#include <optional>
#include <vector>

class AppLocalizations;
class RouteTable;

// One navigation entry of the sidebar or the drawer.
struct NavItem {
    QString label;
    ShellGlyph icon = ShellGlyph::dashboard;        // inactive look
    ShellGlyph activeIcon = ShellGlyph::dashboard;  // active look
    QString route;
    std::vector<NavItem> children;  // sidebar sections only; never filtered
    QString permission;             // empty: none needed

    bool operator==(const NavItem&) const = default;
};

// The sidebar's twenty entries, in order, labels in the given language.
std::vector<NavItem> sidebarNavItems(const AppLocalizations& l10n);
// The drawer's twenty-two entries, in order.
std::vector<NavItem> drawerNavItems(const AppLocalizations& l10n);

// The entries the user may see: a role that may open the route, and the entry's permission when it
// names one. Without a session, none.
std::vector<NavItem> visibleNavItems(const std::vector<NavItem>& items,
                                     const std::optional<UserSession>& session);

// The sidebar highlights by plain prefix (the dashboard only when exact); the drawer needs the
// route itself or the route followed by "/".
bool isSidebarEntryActive(const QString& route, const QString& location);
bool isDrawerEntryActive(const QString& route, const QString& location);

// The header's title for a location.
QString titleForRoute(const QString& location, const AppLocalizations& l10n);
// Where the header's back button leads from a page: its section's list, or none.
std::optional<QString> backTargetFor(const QString& pattern, const QString& location);
// The full route pattern of a location ("/equipements/:id/modifier"), empty when none matches.
QString routePatternOf(const RouteTable& table, const QString& location);
