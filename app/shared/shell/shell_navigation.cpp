#include "shared/shell/shell_navigation.h"

#include "core/router/route_table.h"
#include "features/auth/domain/route_access.h"
#include "features/auth/domain/user_role.h"
#include "l10n/app_localizations.h"
#include "shared/navigation/app_paths.h"
#include "shared/navigation/module_registry.h"

std::vector<NavItem> visibleNavItems(const std::vector<NavItem>& items,
                                     const std::optional<UserSession>& session,
                                     const RouteAccess& access) {
    std::vector<NavItem> visible;
    if (!session) {
        return visible;
    }
    const UserRole role = UserRole::fromValue(session->role);
    for (const NavItem& entry : items) {
        if (!access.hasRouteAccess(role, entry.route)) {
            continue;
        }
        if (!entry.permission.isEmpty() && !session->hasPermission(entry.permission)) {
            continue;
        }
        visible.push_back(entry);
    }
    return visible;
}

bool isSidebarEntryActive(const QString& route, const QString& location) {
    if (route == AppPaths::dashboard()) {
        return location == route;
    }
    return location.startsWith(route);
}

bool isDrawerEntryActive(const QString& route, const QString& location) {
    return location == route || location.startsWith(route + QLatin1Char('/'));
}

QString titleForRoute(const ModuleRegistry& modules, const QString& location,
                      const AppLocalizations& l10n) {
    const QString title =
        modules.titleFor(location == u"/" ? AppPaths::dashboard() : location, l10n);
    return title.isEmpty() ? QStringLiteral("KORVANE") : title;
}

std::optional<QString> backTargetFor(const ModuleRegistry& modules, const QString& pattern,
                                     const QString& location) {
    const QString source = pattern.isEmpty() ? location : pattern;
    const QStringList pieces = source.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    const QString head = QLatin1Char('/') + pieces[0] + QLatin1Char('/') + pieces[1];
    if (modules.isOwnSection(head)) {
        return std::nullopt;
    }
    return QLatin1Char('/') + pieces[0];
}

QString routePatternOf(const RouteTable& table, const QString& location) {
    const std::optional<RouteMatch> match = table.match(location);
    if (!match) {
        return {};
    }
    QString pattern;
    for (const RouteMatchLevel& level : match->levels) {
        pattern += QLatin1Char('/') + level.route->pattern;
    }
    return pattern;
}
