#pragma once

#include "shared/components/map/geo_point.h"

#include <cmath>
#include <optional>

// The point that typed coordinates name, or none when one is missing or out of range (a latitude
// within ±90°, a longitude within ±180°): a map picker then starts on its own default.
inline std::optional<GeoPoint> geoPointWithin(std::optional<double> latitude,
                                              std::optional<double> longitude) {
    if (!latitude || !longitude || !(std::abs(*latitude) <= 90) || !(std::abs(*longitude) <= 180)) {
        return std::nullopt;
    }
    return GeoPoint{*latitude, *longitude};
}
