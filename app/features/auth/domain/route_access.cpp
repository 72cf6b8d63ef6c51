/*
 * Decides which paths a role may open and where a refused navigation goes instead.
 * resolveRouteRedirect first settles signed-in against signed-out, then asks hasRouteAccess, which
 * compares the role's level with the first matching rule.
 */
#include "features/auth/domain/route_access.h"

#include "shared/navigation/app_paths.h"

namespace {

bool matches(const RouteAccessRule& rule, const QString& path) {
    const QString& prefix = rule.prefix;
    // The "/" test keeps whole segments: "/users" covers "/users/3" but not "/users-old".
    return path == prefix ||
           (path.startsWith(prefix) && path.size() > prefix.size() && path[prefix.size()] == u'/');
}

}  // namespace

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

bool RouteAccess::hasRouteAccess(UserRole role, const QString& path) const {
    for (const RouteAccessRule& rule : rules_) {
        if (!matches(rule, path)) {
            continue;
        }
        // Tested before the level, because level 80 would pass a rule whose minimum is 60.
        if (rule.closedToSuperviseurZolt && role == UserRole::superviseurZolt) {
            return false;
        }
        // The first match is final, so a narrower prefix must be listed before a wider one that
        // covers it.
        return roleLevel(role) >= rule.minimumLevel;
    }
    return true;
}

std::optional<QString> RouteAccess::resolveRouteRedirect(bool signedIn, bool loading,
                                                         const QString& path,
                                                         std::optional<UserRole> role) const {
    if (loading) {
        return std::nullopt;
    }
    const bool signInPath = path == AppPaths::login() || path == AppPaths::mfa();
    if (!signedIn && !signInPath) {
        return AppPaths::login();
    }
    if (signedIn && signInPath) {
        return AppPaths::dashboard();
    }
    // While the role is unknown, no rule is applied.
    if (signedIn && role && !hasRouteAccess(*role, path)) {
        return AppPaths::dashboard();
    }
    return std::nullopt;
}
