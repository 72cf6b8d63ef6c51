/*
 * Wires the update check together: the checker is built on the service, and the service on the API
 * client. The checker takes its preferences from the same container, which is where the announced
 * version is kept.
 */
#pragma once

#include "core/network/network_providers.h"
#include "core/storage/storage_providers.h"
#include "core/updates/app_update_checker.h"
#include "core/updates/app_update_service.h"

inline const Provider<AppUpdateService> appUpdateServiceProvider{
    "appUpdateServiceProvider", [](ProviderContainer& c) {
        return std::make_shared<AppUpdateService>(c.read(apiClientProvider));
    }};

inline const Provider<AppUpdateChecker> appUpdateCheckerProvider{
    "appUpdateCheckerProvider", [](ProviderContainer& c) {
        return std::make_shared<AppUpdateChecker>(c.read(appUpdateServiceProvider),
                                                  c.read(preferencesProvider));
    }};
