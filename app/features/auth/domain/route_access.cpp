#include "features/auth/domain/route_access.h"

#include <array>

namespace {

constexpr std::array<RouteAccessRule, 3> kRules = {{
    {"/utilisateurs", 60, true},
    {"/formations", 40, false},
    {"/parametres", 20, false},
}};

bool matches(const RouteAccessRule& rule, const QString& path) {
    const QLatin1String prefix(rule.prefix);
    return path == prefix ||
           (path.startsWith(prefix) && path.size() > prefix.size() && path[prefix.size()] == u'/');
}

}  // namespace

std::span<const RouteAccessRule> routeAccessRules() {
    return kRules;
}

int roleLevel(UserRole role) {
    switch (role.value()) {
        case UserRole::superAdmin:
            return 100;
        case UserRole::superviseurZolt:
            return 80;
        case UserRole::admin:
            return 60;
        case UserRole::chefService:
            return 40;
        case UserRole::viewer:
            break;
    }
    return 20;
}

bool hasRouteAccess(UserRole role, const QString& path) {
    for (const RouteAccessRule& rule : kRules) {
        if (!matches(rule, path)) {
            continue;
        }
        if (rule.closedToSuperviseurZolt && role == UserRole::superviseurZolt) {
            return false;
        }
        return roleLevel(role) >= rule.minimumLevel;
    }
    return true;
}

std::optional<QString> resolveRouteRedirect(bool signedIn, bool loading, const QString& path,
                                            std::optional<UserRole> role) {
    if (loading) {
        return std::nullopt;
    }
    const bool signInPath = path == u"/login" || path == u"/mfa";
    if (!signedIn && !signInPath) {
        return QStringLiteral("/login");
    }
    if (signedIn && signInPath) {
        return QStringLiteral("/dashboard");
    }
    if (signedIn && role && !hasRouteAccess(*role, path)) {
        return QStringLiteral("/dashboard");
    }
    return std::nullopt;
}
