#pragma once

#include "core/domain/active_statuses.h"

// Whether an account may sign in: the server's "actif" flag (1 or 0), shown as every referential
// shows it.
using UserStatus = ActiveStatus;
inline constexpr const auto& userStatuses = activeStatuses;

constexpr UserStatus userStatusOf(bool actif) {
    return activeStatusOf(actif);
}
