#pragma once

#include "app/push_registrar.h"
#include "core/providers/provider.h"
#include "core/router/router.h"
#include "shared/navigation/module_registry.h"

// What the feature modules declare (app_modules.cpp), built once.
extern const Provider<ModuleRegistry> moduleRegistryProvider;

// The application's router: the route table with every feature's pages, the not-found page, and
// the redirect that follows the sign-in state (authProvider).
extern const Provider<Router> routerProvider;

// Registers the device's push token on sign-in and removes it on sign-out; made with the root.
extern const Provider<PushRegistrar> pushRegistrarProvider;
