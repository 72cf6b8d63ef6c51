#pragma once

#include "features/auth/domain/user_role.h"
#include "features/auth/domain/user_session.h"
#include "features/users/domain/user.h"
#include "features/users/domain/user_assignment.h"
#include "features/users/presentation/user_form_state.h"

#include <QList>

#include <optional>

// What the user form decides from the account it edits and the signed-in user's session.
class UserFormRules {
  public:
    // A regional administrator (role code exactly "admin_regional") hands out CSIA and Agent only;
    // anyone else, and nobody signed in, all five roles. The edited account's role plays no part.
    static QList<UserRole> availableRoles(const std::optional<UserSession>& session);
    // Editing the signed-in user's own account.
    static bool isSelf(const std::optional<User>& user, const std::optional<UserSession>& session);
    // The form's first state: the account's role, activation, region and structure; in creation,
    // active and in the creator's own region unless the creator is a national administrator.
    static UserFormState initialState(const std::optional<User>& user,
                                      const std::optional<UserSession>& session);
    // "CODE — Libellé", or whichever of the two is not empty.
    static QString structureLabel(const AssignmentStructure& structure);
};
