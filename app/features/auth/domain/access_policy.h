#pragma once

#include "features/auth/domain/route_access.h"
#include "features/auth/domain/user_role.h"
#include "features/auth/domain/user_session.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <type_traits>

// What the signed-in user may do, asked by pages instead of comparing role codes themselves. Each
// feature names its actions as rules in its domain:
//
//   // features/users/domain/user_access.h
//   inline bool manageUsers(const AccessPolicy& p) {
//       return p.hasRoleCode({u"admin_national", u"admin_regional"});
//   }
//   if (policy.can(manageUsers)) { … }
//   if (policy.can(manageAccount, user)) { … }  // a rule about one item
//
// Without a session nothing is allowed.
class AccessPolicy {
  public:
    AccessPolicy() = default;
    explicit AccessPolicy(std::optional<UserSession> session, RouteAccess routes = {})
        : session_(std::move(session)), routes_(std::move(routes)) {}

    bool isSignedIn() const { return session_.has_value(); }
    const std::optional<UserSession>& session() const { return session_; }

    // The session's role code is one of these ("admin_national"), as the server writes it.
    bool hasRoleCode(std::initializer_list<QStringView> codes) const;
    // The role the code maps to is at least `minimum` by the role levels.
    bool hasRoleAtLeast(UserRole minimum) const;
    bool hasPermission(const QString& permission) const;
    // The user may open the screen at this path (the modules' access rules).
    bool canOpen(const QString& path) const;
    // The account is the signed-in user's own.
    bool isSelf(int userId) const { return session_ && session_->id == userId; }

    // The user holds the permission of a feature's ability (the feature's table, found by
    // `permissionOf(ability)` beside the ability's enumeration).
    template <typename Ability>
    requires std::is_enum_v<Ability>
    bool may(Ability ability) const { return session_ && session_->may(ability); }

    template <typename Rule, typename... Args>
    bool can(const Rule& rule, const Args&... args) const {
        return session_.has_value() && rule(*this, args...);
    }

  private:
    std::optional<UserSession> session_;
    RouteAccess routes_;
};
