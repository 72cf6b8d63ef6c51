#pragma once

#include "features/auth/data/auth_answer.h"
#include "features/auth/data/auth_call_error.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HttpClient;
class TokenRefresher;
struct ApiRequest;
struct ApiResponse;

// The API server's authentication calls, on the shared HTTP client (its interceptors attach the
// stored token to the non-public calls). Calls whose answer is read give the envelope's data
// (see extractData); the others give nothing on any 2xx answer.
class AuthRemoteDataSource {
  public:
    AuthRemoteDataSource(std::shared_ptr<HttpClient> client,
                         std::shared_ptr<TokenRefresher> refresher);

    // POST /auth/login {"email", "password"}.
    QCoro::Task<AuthCallResult<AuthAnswer>> login(QString email, QString password);
    // POST <base>/auth/mfa/verify {"code"} with the MFA token as the Bearer token.
    QCoro::Task<AuthCallResult<AuthAnswer>> verifyMfa(QString code, QString mfaToken);
    // POST <base>/auth/mfa/resend. The interceptor puts the stored token (the MFA token during a
    // pending MFA step) in place of the one given here.
    QCoro::Task<AuthCallResult<void>> resendMfaCode(QString mfaToken);
    // POST /auth/refresh with the stored refresh token, through the shared refresher, so that the
    // timer's renewal and the interceptor's never spend the same refresh token twice. None when no
    // refresh token was stored (nothing was sent).
    QCoro::Task<std::optional<AuthCallResult<AuthAnswer>>> refreshToken();
    // Told when the server refuses the session's tokens, whichever call found it out.
    void listenRefusals(std::function<void()> listener);
    // GET <base>/auth/verify.
    QCoro::Task<AuthCallResult<AuthAnswer>> verifyToken();
    // POST /auth/logout.
    QCoro::Task<AuthCallResult<void>> logout();
    // PUT <base>/auth/password {"current_password", "new_password"}.
    QCoro::Task<AuthCallResult<AuthAnswer>> changePassword(QString currentPassword,
                                                           QString newPassword);

    // The envelope rule of these calls. A body whose success is the boolean true gives its fields
    // (AuthAnswer::merged: the "data" object with the other top-level keys over it). Any other
    // body is the client's error for an error status, carrying the server's message.
    static AuthCallResult<AuthAnswer> extractData(const ApiRequest& request,
                                                  const ApiResponse& response);

  private:
    QString fullUrl(const QString& path) const;

    std::shared_ptr<HttpClient> client_;
    std::shared_ptr<TokenRefresher> refresher_;
};
