/*
 * Answers access questions from the session's role code and permissions. Each method tests for a
 * session before dereferencing it, so without one the answer is false.
 */
#include "features/auth/domain/access_policy.h"

bool AccessPolicy::hasRoleCode(std::initializer_list<QStringView> codes) const {
    if (!session_) {
        return false;
    }
    for (QStringView code : codes) {
        if (session_->role == code) {
            return true;
        }
    }
    return false;
}

bool AccessPolicy::hasRoleAtLeast(UserRole minimum) const {
    // The code is mapped to a role first; an equal level passes.
    return session_ && roleLevel(UserRole::fromValue(session_->role)) >= roleLevel(minimum);
}

bool AccessPolicy::hasPermission(const QString& permission) const {
    return session_ && session_->hasPermission(permission);
}

bool AccessPolicy::canOpen(const QString& path) const {
    return session_ && routes_.hasRouteAccess(UserRole::fromValue(session_->role), path);
}
