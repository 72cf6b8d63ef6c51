/*
 * Geometry for a latitude and longitude box: a containment test, a spherical midpoint, and the box
 * around a list of points. Angles come in and go out as degrees, and the midpoint is computed in
 * radians.
 */
#include "shared/components/map/geo_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// fmod keeps the sign of its dividend, so a negative remainder is lifted by 360: 185 gives -175,
// and -190 gives 170.
double wrappedLongitude(double longitude) {
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0) {
        wrapped += 360.0;
    }
    return wrapped - 180.0;
}

}  // namespace

bool GeoBox::contains(const GeoPoint& point) const {
    if (point.latitude < south || point.latitude > north) {
        return false;
    }
    // Across the antimeridian the two longitude tests join with "or": a box from 170 to -170 holds
    // 175 and -175 but not 0.
    if (crossesAntimeridian()) {
        return point.longitude >= west || point.longitude <= east;
    }
    return point.longitude >= west && point.longitude <= east;
}

GeoPoint GeoBox::center() const {
    const double lat1 = south * kRadians;
    const double lon1 = west * kRadians;
    const double lat2 = north * kRadians;
    const double deltaLon = (east - west) * kRadians;
    const double bx = std::cos(lat2) * std::cos(deltaLon);
    const double by = std::cos(lat2) * std::sin(deltaLon);
    const double lat =
        std::atan2(std::sin(lat1) + std::sin(lat2), std::hypot(std::cos(lat1) + bx, by));
    const double lon = lon1 + std::atan2(by, std::cos(lat1) + bx);
    return {lat / kRadians, wrappedLongitude(lon / kRadians)};
}

std::optional<GeoBox> GeoBox::around(const QList<GeoPoint>& points) {
    if (points.isEmpty()) {
        return std::nullopt;
    }
    // Starting from the first point, not from zeros, keeps 0°, 0° from stretching the box.
    GeoBox box{points.front().latitude, points.front().longitude, points.front().latitude,
               points.front().longitude};
    for (const GeoPoint& p : points) {
        box.south = std::min(box.south, p.latitude);
        box.north = std::max(box.north, p.latitude);
        box.west = std::min(box.west, p.longitude);
        box.east = std::max(box.east, p.longitude);
    }
    return box;
}
