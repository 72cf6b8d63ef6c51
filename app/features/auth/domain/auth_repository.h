#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/user_session.h"

#include <QCoroTask>

#include <QString>
#include <functional>

#include <optional>

// Signing in and keeping the session: what the rest of the application may ask of the
// authentication data. Each operation answers a failure or its value, never throws.
class AuthRepository {
  public:
    virtual ~AuthRepository() = default;

    // The session of the first step, which may ask for an MFA code (its token is then the MFA
    // token).
    virtual QCoro::Task<Result<UserSession>> login(QString email, QString password) = 0;
    virtual QCoro::Task<Result<UserSession>> verifyMfa(QString code, QString mfaToken) = 0;
    virtual QCoro::Task<Result<void>> resendMfaCode(QString mfaToken) = 0;
    // New tokens for the current session.
    virtual QCoro::Task<Result<UserSession>> refreshToken() = 0;
    // The session in memory, else the stored one (its permissions refreshed when online); none
    // when there is no usable session.
    virtual QCoro::Task<std::optional<UserSession>> getCurrentUser() = 0;
    // The current session with the user's data read again from the server.
    virtual QCoro::Task<Result<UserSession>> refreshCurrentUser() = 0;
    // Told when the server refuses the session (a refused refresh): the session is already
    // forgotten and its storage emptied.
    virtual void listenSessionRefused(std::function<void()> listener) = 0;
    // Ends the session locally whatever the server answers.
    virtual QCoro::Task<Result<void>> logout() = 0;
    virtual QCoro::Task<Result<void>> changePassword(QString currentPassword,
                                                     QString newPassword) = 0;
};
