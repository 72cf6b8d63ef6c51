#pragma once

#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/map/data/carte_remote_data_source.h"
#include "features/map/data/carte_repository_impl.h"
#include "features/map/presentation/carte_coverage.h"
#include "features/map/presentation/carte_notifier.h"

// The map, from its /carte calls up to its state; every one lives for the process, so the points,
// figures and filter are there at once when the user comes back to the map.

inline const Provider<CarteRemoteDataSource> carteRemoteDataSourceProvider{
    "carteRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<CarteRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<CarteRepository> carteRepositoryProvider{
    "carteRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<CarteRepositoryImpl>(c.read(carteRemoteDataSourceProvider));
    }};

inline const Provider<CarteNotifier> carteProvider{
    "carteProvider", [](ProviderContainer& c) {
        return std::make_shared<CarteNotifier>(c.read(carteRepositoryProvider));
    }};

// The regional coverage, read from the application's asset once (its failure too).
inline const Provider<CarteCoverage> carteCoverageProvider{
    "carteCoverageProvider", [](ProviderContainer&) {
        return std::make_shared<CarteCoverage>(CarteCoverage::fromAsset());
    }};
