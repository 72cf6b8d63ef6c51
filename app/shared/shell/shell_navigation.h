#pragma once

#include "features/auth/domain/user_session.h"
#include "shared/navigation/nav_item.h"

#include <QString>

#include <optional>
#include <vector>

class AppLocalizations;
class ModuleRegistry;
class RouteAccess;
class RouteTable;

// The entries the user may see: a role that may open the route, and the entry's permission when it
// names one. Without a session, none.
std::vector<NavItem> visibleNavItems(const std::vector<NavItem>& items,
                                     const std::optional<UserSession>& session,
                                     const RouteAccess& access);

// The sidebar highlights by plain prefix (the dashboard only when exact); the drawer needs the
// route itself or the route followed by "/".
bool isSidebarEntryActive(const QString& route, const QString& location);
bool isDrawerEntryActive(const QString& route, const QString& location);

// The header's title for a location: the title its feature declared, else the application's name.
QString titleForRoute(const ModuleRegistry& modules, const QString& location,
                      const AppLocalizations& l10n);
// Where the header's back button leads from a page: its section's list, or none.
std::optional<QString> backTargetFor(const ModuleRegistry& modules, const QString& pattern,
                                     const QString& location);
// The full route pattern of a location ("/equipements/:id/modifier"), empty when none matches.
QString routePatternOf(const RouteTable& table, const QString& location);
