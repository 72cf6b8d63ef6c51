#pragma once

#include "features/auth/domain/user_role.h"

#include <QString>

#include <optional>
#include <vector>

// Which screens a signed-in role may open, by path prefix. Named permissions play no part here;
// the sidebar adds them on top.
struct RouteAccessRule {
    QString prefix;
    int minimumLevel = 0;
    bool closedToSuperviseurZolt = false;

    bool operator==(const RouteAccessRule&) const = default;
};

// The level each role is compared with: superAdmin 100 down to viewer 20.
int roleLevel(UserRole role);

// The access rules of the application, fixed when it is built: each feature declares the rules of
// its own routes (see the feature modules), and this policy answers for all of them.
class RouteAccess {
  public:
    RouteAccess() = default;  // no rule: every path is open
    // Rules are tried in the order given.
    explicit RouteAccess(std::vector<RouteAccessRule> rules) : rules_(std::move(rules)) {}

    const std::vector<RouteAccessRule>& rules() const { return rules_; }

    // Whether the role may open the path: the first rule whose prefix equals the path or starts
    // it followed by "/" decides; a path under no rule is open.
    bool hasRouteAccess(UserRole role, const QString& path) const;

    // The location to go to instead of `path`, or nothing when the navigation may proceed.
    // Nobody is redirected while the session is loading; sign-in pages are for signed-out users
    // only; a refused path leads to the dashboard.
    std::optional<QString> resolveRouteRedirect(bool signedIn, bool loading, const QString& path,
                                                std::optional<UserRole> role) const;

  private:
    std::vector<RouteAccessRule> rules_;
};
