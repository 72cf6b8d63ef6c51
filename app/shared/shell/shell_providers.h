#pragma once

#include "core/network/api_config.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "shared/shell/avatar_loader.h"
#include "shared/shell/shell_snack_bars.h"

// The one snack bar presenter of the signed-in application (shown by the current shell).
inline const Provider<ShellSnackBars> shellSnackBarsProvider{
    "shellSnackBarsProvider", [](ProviderContainer&) {
        return std::make_shared<ShellSnackBars>();
    }};

// Avatar images, fetched from the API host through the shared client.
inline const Provider<AvatarLoader> avatarLoaderProvider{
    "avatarLoaderProvider", [](ProviderContainer& c) {
        return AvatarLoader::standard(c.read(httpTransportProvider)->options().baseUrl,
                                      c.read(apiClientProvider));
    }};
