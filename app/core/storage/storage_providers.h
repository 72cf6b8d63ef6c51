/*
 * Provides the application's preferences, stored at the default file path of SettingsPreferences.
 */
#pragma once

#include "core/providers/provider.h"
#include "core/storage/preferences.h"
#include "core/storage/settings_preferences.h"

inline const Provider<Preferences> preferencesProvider{
    "preferencesProvider", [](ProviderContainer&) {
        return std::make_shared<SettingsPreferences>();
    }};
