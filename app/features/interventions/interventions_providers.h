#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/auth/session_providers.h"
#include "features/interventions/data/intervention_remote_data_source.h"
#include "features/interventions/data/intervention_repository_impl.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "shared/kit/detail_controller.h"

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

// One intervention's detail page state, per id while a page shows it. It loads through the shared
// state (whose selected intervention it then shows) and follows the changes made there.
using InterventionDetail = DetailController<Intervention>;

inline const ProviderFamily<InterventionDetail, int> interventionDetailProvider{
    "interventionDetailProvider", [](ProviderContainer& c, const int& id) {
        const std::weak_ptr<InterventionNotifier> notifier = c.read(interventionStateProvider);
        return std::make_shared<InterventionDetail>(
            id,
            [notifier](int wanted) -> QCoro::Task<Result<Intervention>> {
                if (auto n = notifier.lock()) {
                    return n->fetchIntervention(wanted);
                }
                return []() -> QCoro::Task<Result<Intervention>> {
                    co_return fail(ServerFailure(QStringLiteral("Intervention introuvable")));
                }();
            },
            [](const Intervention& i) { return i.id.value_or(0); });
    }};
