#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/auth/session_providers.h"
#include "features/offline/offline_providers.h"
#include "features/tickets/data/ticket_remote_data_source.h"
#include "features/tickets/data/ticket_repository_impl.h"
#include "features/tickets/presentation/ticket_detail.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "features/tickets/presentation/ticket_structure_agents.h"

// The help-desk tickets, from the /tickets calls up to the shared state. Each is made on first
// use and kept for the process (the state empties itself when the signed-in user changes), but
// the technicians of a structure, held only while a screen shows them.

inline const Provider<TicketRemoteDataSource> ticketRemoteDataSourceProvider{
    "ticketRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<TicketRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<TicketRepository> ticketRepositoryProvider{
    "ticketRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<TicketRepositoryImpl>(c.read(ticketRemoteDataSourceProvider),
                                                      c.read(syncServiceProvider),
                                                      AppLogger::instance());
    }};

inline const Provider<TicketNotifier> ticketStateProvider{
    "ticketStateProvider", [](ProviderContainer& c) {
        return std::make_shared<TicketNotifier>(c.read(ticketRepositoryProvider),
                                                c.read(sessionProvider));
    }};

// Keyed by the structure's id; 0 (no structure) gives none without a request.
inline const ProviderFamily<TicketStructureAgents, int> ticketStructureAgentsProvider{
    "ticketStructureAgentsProvider", [](ProviderContainer& c, const int& structureId) {
        return std::make_shared<TicketStructureAgents>(c.read(ticketRepositoryProvider),
                                                       structureId);
    }};

// The detail of one ticket, keyed by its id; held while a page shows it.
inline const ProviderFamily<TicketDetail, int> ticketDetailProvider{
    "ticketDetailProvider", [](ProviderContainer& c, const int& id) {
        return std::make_shared<TicketDetail>(id, c.read(ticketStateProvider));
    }};
