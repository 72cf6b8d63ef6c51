#pragma once

#include <QMetaType>

// A geographic position in degrees.
struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;

    bool operator==(const GeoPoint&) const = default;
};

Q_DECLARE_METATYPE(GeoPoint)
