/*
 * Reads the three service figures, giving all of them or none. They are not compared with each
 * other, so a total that differs from the sum passes.
 */
#include "features/services/data/service_stats_model.h"

#include "core/json/json_value.h"

#include <cmath>

namespace {

std::optional<int> statCountOf(const JsonValue& value) {
    if (value.isAbsent()) {
        return 0;
    }
    const std::optional<double> number = value.isNumber() ? value.number() : std::nullopt;
    // The limit protects the cast below, which is undefined outside the int range; 3.7 becomes 3.
    if (!number || !std::isfinite(*number) || std::abs(*number) > 2147483647.0) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(*number));
}

}  // namespace

std::optional<ServiceStats> ServiceStatsModel::fromJson(const JsonValue& json) {
    const std::optional<int> total = statCountOf(json["total"]);
    const std::optional<int> actifs = statCountOf(json["actifs"]);
    const std::optional<int> inactifs = statCountOf(json["inactifs"]);
    if (!total || !actifs || !inactifs) {
        return std::nullopt;
    }
    // Filled by position, so this order must follow the members of ServiceStats.
    return ServiceStats{*total, *actifs, *inactifs};
}
