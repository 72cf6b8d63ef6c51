#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/suppliers/data/fournisseur_remote_data_source.h"
#include "features/suppliers/data/fournisseur_repository_impl.h"
#include "features/suppliers/presentation/fournisseurs_notifier.h"

// The supplier directory, from the /fournisseurs calls up to its state. The data source and the
// repository are kept for the process; the state lives only while a screen holds it, so each
// visit starts from an empty list, no search and no error.

inline const Provider<FournisseurRemoteDataSource> fournisseurRemoteDataSourceProvider{
    "fournisseurRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<FournisseurRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<FournisseurRepository> fournisseurRepositoryProvider{
    "fournisseurRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<FournisseurRepositoryImpl>(
            c.read(fournisseurRemoteDataSourceProvider), AppLogger::instance());
    }};

inline const Provider<FournisseursNotifier> fournisseursProvider{
    "fournisseursProvider",
    [](ProviderContainer& c) {
        return std::make_shared<FournisseursNotifier>(c.read(fournisseurRepositoryProvider));
    },
    ProviderLifetime::autoRelease};
