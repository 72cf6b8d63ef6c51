#pragma once

#include "shared/components/map/geo_point.h"

#include <QList>

#include <optional>

// A latitude and longitude box. A box whose west edge lies east of its east edge crosses the
// antimeridian.
struct GeoBox {
    double south = 0.0;
    double west = 0.0;
    double north = 0.0;
    double east = 0.0;

    bool operator==(const GeoBox&) const = default;

    GeoPoint southWest() const { return {south, west}; }
    GeoPoint northEast() const { return {north, east}; }
    bool crossesAntimeridian() const { return west > east; }
    bool contains(const GeoPoint& point) const;

    // The great-circle midpoint of the south-west and north-east corners, its longitude brought
    // into [-180, 180].
    GeoPoint center() const;

    // The smallest box holding every point; none for no point.
    static std::optional<GeoBox> around(const QList<GeoPoint>& points);
};
