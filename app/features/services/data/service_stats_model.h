#pragma once

#include "features/services/domain/service.h"

#include <optional>

class JsonValue;

// The /services/stats figures: "total", "actifs" and "inactifs", each a number (its integer
// part) or null; 0 when missing. Any other kind makes them unreadable (none).
class ServiceStatsModel {
  public:
    static std::optional<ServiceStats> fromJson(const JsonValue& json);
};
