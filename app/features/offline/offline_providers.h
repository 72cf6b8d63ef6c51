#pragma once

#include "core/data/write_author.h"
#include "core/database/database_providers.h"
#include "core/network/network_providers.h"
#include "core/network/server_health_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/time/clock_providers.h"
#include "features/offline/data/platform_connectivity.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/presentation/offline_notifier.h"

// The platform's connectivity, one instance for the process.
inline const Provider<Connectivity> connectivityProvider{
    "connectivityProvider", [](ProviderContainer&) {
        return std::make_shared<PlatformConnectivity>();
    }};

// The offline write queue, used by every repository whose writes can be queued.
inline const Provider<SyncService> syncServiceProvider{
    "syncServiceProvider", [](ProviderContainer& c) {
        return std::make_shared<SyncService>(
            c.read(apiClientProvider), c.read(localDatabaseProvider), c.read(connectivityProvider),
            c.read(clockProvider), c.read(writeAuthorProvider));
    }};

// The offline state's probe: one GET /health; any accepted answer means the server is back.
inline QCoro::Task<bool> probeApiServer(std::shared_ptr<ServerHealthCheck> check) {
    const ServerHealth health = co_await check->check();
    co_return health.reachable;
}

// The offline state, made by the shell's first build and kept for the life of the process.
inline const Provider<OfflineNotifier> offlineProvider{
    "offlineProvider", [](ProviderContainer& c) {
        return std::make_shared<OfflineNotifier>(
            c.read(syncServiceProvider), c.read(connectivityProvider), c.read(writeAuthorProvider),
            [check = c.read(serverHealthCheckProvider)] { return probeApiServer(check); });
    }};
