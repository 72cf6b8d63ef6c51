#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "shared/components/map/map_tile_loader.h"

// The one tile loader of the process (its caches serve every map), from MapTileConfig. Tests
// override it to reach the loopback tile server.
inline const Provider<MapTileLoader> mapTileLoaderProvider{
    "mapTileLoaderProvider", [](ProviderContainer&) {
        return std::make_shared<MapTileLoader>(MapTileConfig::current());
    }};
