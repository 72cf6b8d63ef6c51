#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/auth/session_providers.h"
#include "features/interventions/data/intervention_remote_data_source.h"
#include "features/interventions/data/intervention_repository_impl.h"
#include "features/interventions/presentation/intervention_notifier.h"

// The interventions, from the /interventions calls up to their state. Each is made on first use
// and kept for the process, so the filters and the last page survive leaving the list; the state
// empties itself when the signed-in user changes.

inline const Provider<InterventionRemoteDataSource> interventionRemoteDataSourceProvider{
    "interventionRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<InterventionRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<InterventionRepository> interventionRepositoryProvider{
    "interventionRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<InterventionRepositoryImpl>(
            c.read(interventionRemoteDataSourceProvider), AppLogger::instance());
    }};

inline const Provider<InterventionNotifier> interventionStateProvider{
    "interventionStateProvider", [](ProviderContainer& c) {
        return std::make_shared<InterventionNotifier>(c.read(interventionRepositoryProvider),
                                                      c.read(sessionProvider));
    }};
