#pragma once

#include "core/domain/coded_values.h"

// Active or archived: the server's "actif" flag (1 or 0), as every referential shows it
// (structures, services, suppliers) and every account.
enum class ActiveStatus { active, inactive };

inline constexpr CodedValues<ActiveStatus, 2> activeStatuses{
    {{
        {ActiveStatus::active, u"1", u"Actif", u"Active", Tone::success},
        {ActiveStatus::inactive, u"0", u"Inactif", u"Inactive", Tone::danger},
    }},
    ActiveStatus::active};

constexpr ActiveStatus activeStatusOf(bool actif) {
    return actif ? ActiveStatus::active : ActiveStatus::inactive;
}
