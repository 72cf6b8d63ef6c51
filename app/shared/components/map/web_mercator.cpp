/*
 * Converts between geographic points and pixels of a single world square, and derives slippy-map
 * tile keys from them. project() and unproject() are the two directions; tileAt() goes through
 * project(), then scales to the level and floors, while tilesIn() starts from pixels already
 * scaled to the level. The functions are static and share no state.
 */
#include "shared/components/map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMercatorRadians = std::numbers::pi / 180.0;

}  // namespace

QPointF WebMercator::project(const GeoPoint& point) {
    // Clamping first keeps tan() finite at the poles and y within the square; the equator gives y
    // = 128.
    const double latitude =
        std::clamp(point.latitude, -kMaxLatitude, kMaxLatitude) * kMercatorRadians;
    const double x = (point.longitude + 180.0) / 360.0;
    const double y = (1.0 - std::asinh(std::tan(latitude)) / std::numbers::pi) / 2.0;
    return {x * kTileSize, y * kTileSize};
}

GeoPoint WebMercator::unproject(const QPointF& world) {
    const double y = std::clamp(world.y() / kTileSize, 0.0, 1.0);
    const double latitude =
        std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * y))) / kMercatorRadians;
    double longitude = std::fmod(world.x() / kTileSize * 360.0, 360.0);
    // fmod keeps the sign of its input, so x = -64 gives -90, then 270, and finally 90° E.
    if (longitude < 0) {
        longitude += 360.0;
    }
    longitude -= 180.0;
    return {latitude, longitude};
}

int WebMercator::wrapColumn(int x, int z) {
    const int n = tileCount(z);
    // The remainder is negative for a negative x: at z = 2, column -1 gives -1 and wraps to 3.
    const int wrapped = x % n;
    return wrapped < 0 ? wrapped + n : wrapped;
}

MapTileKey WebMercator::tileAt(const GeoPoint& point, int z) {
    const QPointF world = project(point);
    const int n = tileCount(z);
    const double scale = double(n) / kTileSize;
    const int x = int(std::floor(world.x() * scale));
    // The southern edge floors to row n, one past the last, hence the clamp.
    const int y = std::clamp(int(std::floor(world.y() * scale)), 0, n - 1);
    return {z, wrapColumn(x, z), y};
}

QList<MapTileKey> WebMercator::tilesIn(const QRectF& levelPixels, int z) {
    QList<MapTileKey> tiles;
    const int n = tileCount(z);
    const int firstColumn = int(std::floor(levelPixels.left() / kTileSize));
    // The right edge is exclusive: a rectangle ending at pixel 512 stops at column 1, not 2.
    const int lastColumn = int(std::ceil(levelPixels.right() / kTileSize)) - 1;
    const int firstRow = std::max(0, int(std::floor(levelPixels.top() / kTileSize)));
    const int lastRow = std::min(n - 1, int(std::ceil(levelPixels.bottom() / kTileSize)) - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = firstColumn; x <= lastColumn; ++x) {
            tiles.append({z, x, y});
        }
    }
    return tiles;
}
