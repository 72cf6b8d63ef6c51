#pragma once

#include "core/network/network_providers.h"
#include "features/auth/auth_providers.h"
#include "features/messagerie/data/appel_remote_data_source.h"
#include "features/messagerie/data/appel_repository_impl.h"
#include "features/messagerie/data/messagerie_remote_data_source.h"
#include "features/messagerie/data/messagerie_repository_impl.h"
#include "features/messagerie/presentation/appel_notifier.h"
#include "features/messagerie/presentation/messagerie_notifier.h"

inline const Provider<MessagerieRemoteDataSource> messagerieRemoteDataSourceProvider{
    "messagerieRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<MessagerieRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<MessagerieRepository> messagerieRepositoryProvider{
    "messagerieRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<MessagerieRepositoryImpl>(
            c.read(messagerieRemoteDataSourceProvider));
    }};

// The unread message count and the conversations; kept for the process.
inline const Provider<MessagerieNotifier> messagerieStateProvider{
    "messagerieStateProvider", [](ProviderContainer& c) {
        return std::make_shared<MessagerieNotifier>(c.read(messagerieRepositoryProvider));
    }};

inline const Provider<AppelRemoteDataSource> appelRemoteDataSourceProvider{
    "appelRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<AppelRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<AppelRepository> appelRepositoryProvider{
    "appelRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<AppelRepositoryImpl>(c.read(appelRemoteDataSourceProvider));
    }};

// The call state and the incoming-call check; kept for the process. The user id is read from the
// sign-in state when the check starts.
inline const Provider<AppelNotifier> appelProvider{
    "appelProvider", [](ProviderContainer& c) {
        std::weak_ptr<AuthNotifier> auth = c.read(authProvider);
        return std::make_shared<AppelNotifier>(
            c.read(appelRepositoryProvider), [auth]() -> std::optional<int> {
                const std::shared_ptr<AuthNotifier> notifier = auth.lock();
                if (!notifier || !notifier->state().user) {
                    return std::nullopt;
                }
                return notifier->state().user->id;
            });
    }};
