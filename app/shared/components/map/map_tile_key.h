#pragma once

#include <QHashFunctions>

// One 256-pixel tile of the Web Mercator pyramid: zoom level, column (0 at 180° W), row (0 at the
// north edge).
struct MapTileKey {
    int z = 0;
    int x = 0;
    int y = 0;

    bool operator==(const MapTileKey&) const = default;

    // The tile one level up that holds this one (itself at level 0).
    MapTileKey parent() const { return z == 0 ? *this : MapTileKey{z - 1, x >> 1, y >> 1}; }
};

inline size_t qHash(const MapTileKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.z, key.x, key.y);
}
