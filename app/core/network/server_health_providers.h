#pragma once

#include "core/network/network_providers.h"
#include "core/network/server_health_check.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/time/clock_providers.h"

// The timed test of the API server that the settings page offers, over the shared client.
inline const Provider<ServerHealthCheck> serverHealthCheckProvider{
    "serverHealthCheckProvider", [](ProviderContainer& c) {
        return std::make_shared<ServerHealthCheck>(c.read(apiClientProvider),
                                                   c.read(clockProvider));
    }};
