/*
 * Builds the theme mode notifier on the container's preferences; making it already starts the read
 * of the stored mode.
 */
#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/storage/storage_providers.h"
#include "core/theme/theme_mode_notifier.h"

inline const Provider<ThemeModeNotifier> themeModeProvider{
    "themeModeProvider", [](ProviderContainer& c) {
        return std::make_shared<ThemeModeNotifier>(c.read(preferencesProvider));
    }};
