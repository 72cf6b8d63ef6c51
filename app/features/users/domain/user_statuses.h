#pragma once

#include "core/domain/coded_values.h"

// Whether an account may sign in: the server's "actif" flag (1 or 0).
enum class UserStatus { active, inactive };

inline constexpr CodedValues<UserStatus, 2> userStatuses{
    {{
        {UserStatus::active, u"1", u"Actif", u"Active", Tone::success},
        {UserStatus::inactive, u"0", u"Inactif", u"Inactive", Tone::danger},
    }},
    UserStatus::active};

constexpr UserStatus userStatusOf(bool actif) {
    return actif ? UserStatus::active : UserStatus::inactive;
}
