#pragma once

#include "core/providers/state_notifier.h"
#include "features/users/presentation/user_filter_state.h"

// The list's filters. Changing one loads nothing: the page reloads after each change.
class UserFilterNotifier : public StateNotifier<UserFilterState> {
  public:
    UserFilterNotifier() : StateNotifier(UserFilterState{}) {}

    void setRoleCode(std::optional<QString> code);
    void setActif(std::optional<bool> actif);
    void setSearch(std::optional<QString> search);
    void resetFilters() { setState(UserFilterState{}); }
};
