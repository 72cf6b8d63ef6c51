#pragma once

#include <QString>

// The deployment's map settings, fixed when the program is configured (CMake cache variable
// KORVANE_TILE_BASE_URL). Read them through MapTileConfig, which applies the run-time overrides.
struct MapBuildSettings {
    static QString tileBaseUrl();
    static QString attribution();
    static QString version();
};
