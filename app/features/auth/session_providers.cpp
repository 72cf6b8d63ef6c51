/*
 * Exposes authProvider's own object as a SessionSource, so both share one state.
 */
#include "features/auth/session_providers.h"

#include "features/auth/auth_providers.h"

const Provider<SessionSource> sessionProvider{
    "sessionProvider", [](ProviderContainer& c) -> std::shared_ptr<SessionSource> {
        return c.read(authProvider);
    }};
