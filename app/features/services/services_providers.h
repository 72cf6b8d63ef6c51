#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/services/data/service_remote_data_source.h"
#include "features/services/data/service_repository_impl.h"
#include "features/services/presentation/services_notifier.h"

// The services referential, from the /services calls up to its state. The data source and the
// repository are kept for the process; the state lives only while a screen holds it, so each
// screen that opens after the last one closed starts on page 1 with no filter.

inline const Provider<ServiceRemoteDataSource> serviceRemoteDataSourceProvider{
    "serviceRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<ServiceRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<ServiceRepository> serviceRepositoryProvider{
    "serviceRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<ServiceRepositoryImpl>(c.read(serviceRemoteDataSourceProvider),
                                                       AppLogger::instance());
    }};

inline const Provider<ServicesNotifier> servicesProvider{
    "servicesProvider",
    [](ProviderContainer& c) {
        return std::make_shared<ServicesNotifier>(c.read(serviceRepositoryProvider));
    },
    ProviderLifetime::autoRelease};
