#pragma once

#include "core/domain/coded_values.h"

// Whether a service is offered for numbering: the server's "actif" flag (1 or 0).
enum class ServiceStatus { active, inactive };

inline constexpr CodedValues<ServiceStatus, 2> serviceStatuses{
    {{
        {ServiceStatus::active, u"1", u"Actif", u"Active", Tone::success},
        {ServiceStatus::inactive, u"0", u"Inactif", u"Inactive", Tone::danger},
    }},
    ServiceStatus::active};

constexpr ServiceStatus serviceStatusOf(bool actif) {
    return actif ? ServiceStatus::active : ServiceStatus::inactive;
}
