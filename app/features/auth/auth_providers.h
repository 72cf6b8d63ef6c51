/*
 * Builds authentication as a chain of shared objects: the HTTP client and the token refresher go
 * into the remote data source, that goes into the repository, and the repository into seven use
 * cases. Six of these feed the notifier that holds the sign-in state; the password change stays
 * outside it. As the use cases read one repository, they also share its session in memory. Reading
 * authProvider builds what it needs of the chain and ties the write author to the sign-in state.
 */
#pragma once

#include "core/data/write_author.h"
#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/storage/storage_providers.h"
#include "core/storage/token_storage_providers.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/data/auth_repository_impl.h"
#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/change_password_use_case.h"
#include "features/auth/domain/get_current_user_use_case.h"
#include "features/auth/domain/login_use_case.h"
#include "features/auth/domain/logout_use_case.h"
#include "features/auth/domain/mfa_verify_use_case.h"
#include "features/auth/domain/refresh_current_user_use_case.h"
#include "features/auth/domain/refresh_token_use_case.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/offline/offline_providers.h"

// Signing in, from the server's calls up to the application's sign-in state. Each is made on
// first use and kept for the process.

inline const Provider<AuthRemoteDataSource> authRemoteDataSourceProvider{
    "authRemoteDataSourceProvider", [](ProviderContainer& c) {
        // Token renewal and the listening for refused sessions go through the refresher; the other
        // calls use the client directly.
        return std::make_shared<AuthRemoteDataSource>(c.read(httpClientProvider),
                                                      c.read(tokenRefresherProvider));
    }};

// No authentication call is ever queued offline, so the repository has no sync service.
inline const Provider<AuthRepository> authRepositoryProvider{
    "authRepositoryProvider", [](ProviderContainer& c) {
        // The repository calls shared_from_this() in its coroutines, so it must be owned by a
        // shared pointer, as here. The time limit bounds only the permission check made while a
        // stored session is restored.
        return std::make_shared<AuthRepositoryImpl>(
            c.read(authRemoteDataSourceProvider), c.read(tokenStorageProvider),
            c.read(preferencesProvider), c.read(connectivityProvider), nullptr,
            AppLogger::instance(), AuthRepositoryImpl::kVerifyTimeLimit,
            c.read(sessionGateProvider));
    }};

inline const Provider<LoginUseCase> loginUseCaseProvider{
    "loginUseCaseProvider", [](ProviderContainer& c) {
        return std::make_shared<LoginUseCase>(c.read(authRepositoryProvider));
    }};

inline const Provider<MfaVerifyUseCase> mfaVerifyUseCaseProvider{
    "mfaVerifyUseCaseProvider", [](ProviderContainer& c) {
        return std::make_shared<MfaVerifyUseCase>(c.read(authRepositoryProvider));
    }};

inline const Provider<LogoutUseCase> logoutUseCaseProvider{
    "logoutUseCaseProvider", [](ProviderContainer& c) {
        return std::make_shared<LogoutUseCase>(c.read(authRepositoryProvider));
    }};

inline const Provider<GetCurrentUserUseCase> getCurrentUserUseCaseProvider{
    "getCurrentUserUseCaseProvider", [](ProviderContainer& c) {
        return std::make_shared<GetCurrentUserUseCase>(c.read(authRepositoryProvider));
    }};

inline const Provider<RefreshTokenUseCase> refreshTokenUseCaseProvider{
    "refreshTokenUseCaseProvider", [](ProviderContainer& c) {
        return std::make_shared<RefreshTokenUseCase>(c.read(authRepositoryProvider));
    }};

inline const Provider<RefreshCurrentUserUseCase> refreshCurrentUserUseCaseProvider{
    "refreshCurrentUserUseCaseProvider", [](ProviderContainer& c) {
        return std::make_shared<RefreshCurrentUserUseCase>(c.read(authRepositoryProvider));
    }};

inline const Provider<ChangePasswordUseCase> changePasswordUseCaseProvider{
    "changePasswordUseCaseProvider", [](ProviderContainer& c) {
        // Not part of the notifier's use cases below; the password page reads this provider
        // itself.
        return std::make_shared<ChangePasswordUseCase>(c.read(authRepositoryProvider));
    }};

// Offline writes are recorded and replayed under the signed-in user only: the write author
// follows the sign-in state.
inline void followWriteAuthor(AuthNotifier& auth, std::shared_ptr<WriteAuthor> author) {
    // The callback holds its own shared pointer to the author, so the author lives at least as
    // long as the callback.
    auth.watch(&auth, [author](const AuthState& state) {
        // Both conditions must hold: a signed-in user with id 42 gives the author "42", while a
        // state that is not authenticated clears the author even if it carries a user.
        author->set(state.isAuthenticated && state.user
                        ? std::optional<QString>(QString::number(state.user->id))
                        : std::nullopt);
    });
}

// The sign-in state; restoring the stored session starts as soon as it is first read.
inline const Provider<AuthNotifier> authProvider{
    "authProvider", [](ProviderContainer& c) {
        // The use cases are given by position, so their order must follow that of UseCases.
        auto auth = std::make_shared<AuthNotifier>(AuthNotifier::UseCases{
            c.read(loginUseCaseProvider), c.read(mfaVerifyUseCaseProvider),
            c.read(logoutUseCaseProvider), c.read(getCurrentUserUseCaseProvider),
            c.read(refreshTokenUseCaseProvider), c.read(refreshCurrentUserUseCaseProvider)});
        // Hooked up before the notifier is handed out, so that a reader's first sign-in or
        // sign-out already reaches the author.
        followWriteAuthor(*auth, c.read(writeAuthorProvider));
        return auth;
    }};
