#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "features/auth/session_providers.h"
#include "features/offline/offline_providers.h"
#include "features/users/data/user_remote_data_source.h"
#include "features/users/data/user_repository_impl.h"
#include "features/users/presentation/user_filter_notifier.h"
#include "features/users/presentation/user_notifier.h"

// User administration, from the /users calls up to the list state. Each is made on first use and
// kept for the process; the list state empties itself at sign-out.

inline const Provider<UserRemoteDataSource> userRemoteDataSourceProvider{
    "userRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<UserRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<UserRepository> userRepositoryProvider{
    "userRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<UserRepositoryImpl>(c.read(userRemoteDataSourceProvider),
                                                    c.read(syncServiceProvider),
                                                    AppLogger::instance());
    }};

inline const Provider<UserFilterNotifier> userFilterProvider{
    "userFilterProvider", [](ProviderContainer&) {
        return std::make_shared<UserFilterNotifier>();
    }};

inline const Provider<UserNotifier> userStateProvider{
    "userStateProvider", [](ProviderContainer& c) {
        return std::make_shared<UserNotifier>(UserNotifier::Dependencies{
            c.read(userRepositoryProvider), c.read(userFilterProvider), c.read(sessionProvider)});
    }};

// Where accounts may be attached (the user form's region and structure choices).
#include "features/users/data/user_assignment_remote_data_source.h"
#include "features/users/data/user_assignment_repository_impl.h"

inline const Provider<UserAssignmentRepository> userAssignmentRepositoryProvider{
    "userAssignmentRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<UserAssignmentRepositoryImpl>(
            std::make_shared<UserAssignmentRemoteDataSource>(c.read(apiClientProvider)),
            AppLogger::instance());
    }};
