#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/auth/domain/session_source.h"
#include "features/auth/presentation/auth_state.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class GetCurrentUserUseCase;
class LoginUseCase;
class LogoutUseCase;
class MfaVerifyUseCase;
class RefreshCurrentUserUseCase;
class RefreshTokenUseCase;

// Holds the application's sign-in state: restores the stored session once, right after it is
// made; signs in (with the MFA step when asked); signs out; reads the user again after an account
// edit; and renews the tokens on a timer while a user is signed in.
//
// Operations are not serialised: a later answer may replace the state an earlier one set.
class AuthNotifier : public QObject, public StateNotifier<AuthState>, public SessionSource {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kRefreshInterval = std::chrono::minutes(45);

    struct UseCases {
        std::shared_ptr<LoginUseCase> login;
        std::shared_ptr<MfaVerifyUseCase> verifyMfa;
        std::shared_ptr<LogoutUseCase> logout;
        std::shared_ptr<GetCurrentUserUseCase> getCurrentUser;
        std::shared_ptr<RefreshTokenUseCase> refreshToken;
        std::shared_ptr<RefreshCurrentUserUseCase> refreshCurrentUser;
    };

    explicit AuthNotifier(UseCases useCases,
                          std::chrono::milliseconds refreshInterval = kRefreshInterval,
                          QObject* parent = nullptr);
    ~AuthNotifier() override;

    // Restores the stored session. Started by the notifier itself as soon as the code that made it
    // has finished its current step.
    QCoro::Task<void> checkAuth();
    // The outcome is in the state: authenticated, mfaRequired, or error with its text.
    QCoro::Task<void> login(QString email, QString password);
    // True when the code was accepted.
    QCoro::Task<Result<UserSession>> verifyMfa(QString code);
    // Ends in the signed-out state, also when the server cannot be reached.
    QCoro::Task<void> logout();
    // Reads the signed-in user again; never fails, changes nothing when it cannot.
    QCoro::Task<void> refreshUser();
    // Renews the tokens (the timer's tick). True when renewed.
    QCoro::Task<Result<UserSession>> refreshToken();

    bool isRefreshTimerActive() const { return refreshTimer_.isActive(); }

    // What other features read of the session.
    std::optional<UserSession> currentSession() const override;
    void listenSession(QObject* context, SessionSource::Listener listener) override;
    QCoro::Task<void> refreshSession() override { return refreshUser(); }

    // The server refused the session's renewal: back to the sign-in page with "Session expirée",
    // nothing more sent (not even the sign-out call).
    void expireSession();

  private:
    void scheduleTokenRefresh();
    void onRefreshTick();
    QCoro::Task<void> tick();

    UseCases useCases_;
    QTimer refreshTimer_;
    bool ticking_ = false;
};
