/*
 * Wires two parallel chains, one for /dashboard and one for /ai, each going from the API client to
 * a data source, a repository and a notifier. A factory gets what it needs through c.read, so
 * asking for a notifier pulls in the rest of its chain. The chains meet only at apiClientProvider
 * and sessionProvider.
 */
#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/auth/session_providers.h"
#include "features/dashboard/data/ai_remote_data_source.h"
#include "features/dashboard/data/ai_repository_impl.h"
#include "features/dashboard/data/dashboard_remote_data_source.h"
#include "features/dashboard/data/dashboard_repository_impl.h"
#include "features/dashboard/presentation/ai_analysis_notifier.h"
#include "features/dashboard/presentation/dashboard_notifier.h"

// The home screen's data, from the /dashboard and /ai calls up to the two states. Each is made on
// first use (never at start-up) and kept for the process; both states empty themselves when the
// signed-in user changes.

inline const Provider<DashboardRemoteDataSource> dashboardRemoteDataSourceProvider{
    "dashboardRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<DashboardRemoteDataSource>(c.read(apiClientProvider));
    }};

// Typed as the interface, so readers don't depend on DashboardRepositoryImpl. Besides the notifier
// below, the page's regional detail loader reads this provider directly.
inline const Provider<DashboardRepository> dashboardRepositoryProvider{
    "dashboardRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<DashboardRepositoryImpl>(c.read(dashboardRemoteDataSourceProvider));
    }};

// The session is passed in so that the notifier can follow the signed-in user; the logger goes to
// this notifier and not to the AI one.
inline const Provider<DashboardNotifier> dashboardProvider{
    "dashboardProvider", [](ProviderContainer& c) {
        return std::make_shared<DashboardNotifier>(c.read(dashboardRepositoryProvider),
                                                   AppLogger::instance(), c.read(sessionProvider));
    }};

inline const Provider<AiRemoteDataSource> aiRemoteDataSourceProvider{
    "aiRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<AiRemoteDataSource>(c.read(apiClientProvider));
    }};

// Same split as above: the implementation is named here only, and aiAnalysisProvider sees an
// AiRepository.
inline const Provider<AiRepository> aiRepositoryProvider{
    "aiRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<AiRepositoryImpl>(c.read(aiRemoteDataSourceProvider));
    }};

inline const Provider<AiAnalysisNotifier> aiAnalysisProvider{
    "aiAnalysisProvider", [](ProviderContainer& c) {
        return std::make_shared<AiAnalysisNotifier>(c.read(aiRepositoryProvider),
                                                    c.read(sessionProvider));
    }};
