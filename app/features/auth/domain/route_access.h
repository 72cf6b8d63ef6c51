#pragma once

#include "features/auth/domain/user_role.h"

#include <QString>

#include <optional>
#include <span>

// Which screens a signed-in role may open, by path prefix. Named permissions play no part here;
// the sidebar adds them on top.
struct RouteAccessRule {
    const char* prefix;
    int minimumLevel;
    bool closedToSuperviseurZolt;
};

// The rules, in the order they are tried.
std::span<const RouteAccessRule> routeAccessRules();

// The level each role is compared with: superAdmin 100 down to viewer 20.
int roleLevel(UserRole role);

// Whether the role may open the path: the first rule whose prefix equals the path or starts it
// followed by "/" decides; a path under no rule is open.
bool hasRouteAccess(UserRole role, const QString& path);

// The location to go to instead of `path`, or nothing when the navigation may proceed. Nobody is
// redirected while the session is loading; sign-in pages are for signed-out users only; a refused
// path leads to the dashboard.
std::optional<QString> resolveRouteRedirect(bool signedIn, bool loading, const QString& path,
                                            std::optional<UserRole> role);
