#pragma once

#include "features/auth/domain/access_policy.h"
#include "features/auth/domain/user_roles.h"
#include "features/users/domain/user.h"

// Who may administer accounts: the national and regional administrators, by their main codes
// exactly. The server checks the same rules; these only decide which actions the pages offer.
inline bool manageUsers(const AccessPolicy& policy) {
    return policy.hasRoleCode({userRoleCode(UserRole::superAdmin), userRoleCode(UserRole::admin)});
}

// An administrator does not switch off or delete their own account from the list or detail.
inline bool manageAccount(const AccessPolicy& policy, const User& user) {
    return manageUsers(policy) && !policy.isSelf(user.id);
}

// The administration as a screen asks it, by the name its actions carry.
inline constexpr QStringView kManageUsersRule = u"utilisateurs.administrer";

inline bool userRuleAllows(const AccessPolicy& policy, QStringView rule) {
    return rule == kManageUsersRule && policy.can(manageUsers);
}

// A regional administrator creates and edits only heads of service and viewers.
inline bool grantsServiceRolesOnly(const AccessPolicy& policy) {
    return policy.hasRoleCode({userRoleCode(UserRole::admin)});
}

// A national administrator's new accounts start without a region; others' start in their own.
inline bool assignsAnyRegion(const AccessPolicy& policy) {
    return policy.hasRoleCode({userRoleCode(UserRole::superAdmin)});
}
