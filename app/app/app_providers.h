#pragma once

#include "core/providers/provider.h"
#include "core/router/router.h"

// The application's router: the route table with every feature's pages, the not-found page, and
// the redirect that follows the sign-in state (authProvider).
extern const Provider<Router> routerProvider;
