#pragma once

#include "core/providers/provider.h"
#include "core/router/router.h"

// The application's router: the route table with every feature's pages, the not-found page, and
// (once signing in exists) the redirect that follows the authentication state.
extern const Provider<Router> routerProvider;
