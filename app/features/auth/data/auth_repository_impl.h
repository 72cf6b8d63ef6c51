#pragma once

#include "core/data/base_repository.h"
#include "features/auth/data/auth_call_error.h"
#include "features/auth/domain/auth_repository.h"

#include <chrono>
#include <memory>
#include <optional>

class AppLogger;
class AuthRemoteDataSource;
class Connectivity;
class Preferences;
class SessionGate;
class SyncService;
class TokenStorage;

// Turns the authentication calls into sessions or failures, keeps the current session in memory
// and in the token storage, and restores a stored session (offline as it was stored; online with
// its permissions read again, within a short time limit so that start-up never waits long).
//
// Every operation keeps the repository alive until it ends.
class AuthRepositoryImpl final : public AuthRepository,
                                 public BaseRepository,
                                 public std::enable_shared_from_this<AuthRepositoryImpl> {
  public:
    // How long a restore waits for the permissions check before keeping the stored session.
    static constexpr std::chrono::milliseconds kVerifyTimeLimit = std::chrono::seconds(5);

    AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> source,
                       std::shared_ptr<TokenStorage> storage,
                       std::shared_ptr<Preferences> preferences,
                       std::shared_ptr<Connectivity> connectivity,
                       std::shared_ptr<SyncService> syncService, AppLogger& logger,
                       std::chrono::milliseconds verifyTimeLimit = kVerifyTimeLimit,
                       std::shared_ptr<SessionGate> gate = nullptr);

    QCoro::Task<Result<UserSession>> login(QString email, QString password) override;
    QCoro::Task<Result<UserSession>> verifyMfa(QString code, QString mfaToken) override;
    QCoro::Task<Result<void>> resendMfaCode(QString mfaToken) override;
    QCoro::Task<Result<UserSession>> refreshToken() override;
    QCoro::Task<std::optional<UserSession>> getCurrentUser() override;
    QCoro::Task<Result<UserSession>> refreshCurrentUser() override;
    QCoro::Task<Result<void>> logout() override;
    void listenSessionRefused(std::function<void()> listener) override;
    QCoro::Task<Result<void>> changePassword(QString currentPassword, QString newPassword) override;

    // The client's error as the user's failure, by its kind and, for an error status, by the
    // status. A 401 also ends the session (without waiting for the storage).
    Failure handleClientError(const ApiError& error);

  private:
    // What one operation logs and answers when something other than the client failed.
    struct Unexpected {
        const char* log;
        const char* message;
    };

    bool isConnected() const;
    Failure unexpected(const Unexpected& operation, const QString& error);
    Failure callFailure(const AuthCallError& error, const Unexpected& operation);

    QCoro::Task<Result<void>> persistSession(UserSession session);
    // Persists the session, then makes it the current one.
    QCoro::Task<Result<void>> adopt(UserSession session);
    // A signed-in session starts: the API client's requests go out again.
    void openSession();
    // Forgets the session (nothing more of it leaves through the API client) and deletes it from
    // the storage, trying twice; when the storage still refuses, marks the stored session as
    // revoked so that no later start restores it.
    QCoro::Task<Result<void>> clearSession();
    // A session built from the one in memory, with the stored tokens where there are some: they
    // may have been renewed meanwhile by the client's own refresh.
    QCoro::Task<UserSession> withStoredTokens(UserSession session,
                                              std::optional<QStringList> permissions);
    QCoro::Task<UserSession> refreshPermissions(UserSession session);

    std::shared_ptr<AuthRemoteDataSource> source_;
    std::shared_ptr<TokenStorage> storage_;
    std::shared_ptr<Preferences> preferences_;
    std::shared_ptr<Connectivity> connectivity_;
    AppLogger& logger_;
    std::chrono::milliseconds verifyTimeLimit_;
    std::shared_ptr<SessionGate> gate_;
    std::optional<UserSession> current_;
};
