#pragma once

#include "shared/components/map/geo_point.h"
#include "shared/components/map/map_tile_key.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// The spherical Web Mercator projection of slippy maps (EPSG:3857). World coordinates are pixels
// of the zoom-0 world, a square of 256 × 256 with (0, 0) at 180° W on the northern clamp
// latitude; at zoom z a world pixel covers 2^z screen pixels.
struct WebMercator {
    static constexpr int kTileSize = 256;
    // The latitude where the square world ends (atan(sinh(π)) in degrees).
    static constexpr double kMaxLatitude = 85.05112877980659;

    // Latitude clamped to ±kMaxLatitude; longitude taken as is (360° is one world width).
    static QPointF project(const GeoPoint& point);
    // Longitude brought into [-180, 180]; rows above or below the world clamp to its edges.
    static GeoPoint unproject(const QPointF& world);

    static int tileCount(int z) { return 1 << z; }
    static int wrapColumn(int x, int z);
    // The tile holding a point at level z (rows clamped at the poles, columns wrapped).
    static MapTileKey tileAt(const GeoPoint& point, int z);
    // The tiles of level z that meet a rectangle of world coordinates scaled to that level
    // (world × 2^z). Rows outside the world are left out; columns are not wrapped here, so a
    // view across the antimeridian lists x = -1 or x = 2^z: wrap them for the address.
    static QList<MapTileKey> tilesIn(const QRectF& levelPixels, int z);
};
