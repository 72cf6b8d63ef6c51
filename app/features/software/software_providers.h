#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/offline/offline_providers.h"
#include "features/software/data/software_remote_data_source.h"
#include "features/software/data/software_repository_impl.h"
#include "features/software/presentation/software_notifier.h"

// The software catalogue, from the /logiciels calls up to the state the list and form pages
// share; each made on first use and kept for the process.

inline const Provider<SoftwareRemoteDataSource> softwareRemoteDataSourceProvider{
    "softwareRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<SoftwareRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<SoftwareRepository> softwareRepositoryProvider{
    "softwareRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<SoftwareRepositoryImpl>(c.read(softwareRemoteDataSourceProvider),
                                                        c.read(syncServiceProvider),
                                                        AppLogger::instance());
    }};

inline const Provider<SoftwareNotifier> softwareStateProvider{
    "softwareStateProvider", [](ProviderContainer& c) {
        return std::make_shared<SoftwareNotifier>(c.read(softwareRepositoryProvider));
    }};
