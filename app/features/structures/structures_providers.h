#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/structures/data/structure_remote_data_source.h"
#include "features/structures/data/structure_repository_impl.h"
#include "features/structures/presentation/structures_notifier.h"

// The structures, from the /structures calls up to their state. The data source and repository
// are kept for the process; the state lives only while a screen holds it, so each visit starts
// on page 1 without filters.

inline const Provider<StructureRemoteDataSource> structureRemoteDataSourceProvider{
    "structureRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<StructureRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<StructureRepository> structureRepositoryProvider{
    "structureRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<StructureRepositoryImpl>(c.read(structureRemoteDataSourceProvider),
                                                         AppLogger::instance());
    }};

inline const Provider<StructuresNotifier> structuresProvider{
    "structuresProvider",
    [](ProviderContainer& c) {
        return std::make_shared<StructuresNotifier>(c.read(structureRepositoryProvider));
    },
    ProviderLifetime::autoRelease};
