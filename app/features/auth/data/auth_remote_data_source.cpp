/*
 * Turns each authentication operation into one HTTP request, and its answer into either readable
 * fields or an AuthCallError. The calls send their request on the shared client and pass the
 * result to one of two readers: one applies the envelope rule, the other looks only at whether the
 * call failed. Renewal differs, as the token refresher sends that request and only its answer is
 * read here. Nothing is stored at this level; keeping the session is left to the caller.
 */
#include "features/auth/data/auth_remote_data_source.h"

#include "core/network/http_client.h"
#include "core/network/token_refresher.h"

#include <QJsonObject>

namespace {

ApiRequest request(const char* method, QString path, ApiBody body = {}) {
    ApiRequest out;
    out.method = QByteArray(method);
    out.path = std::move(path);
    out.body = std::move(body);
    return out;
}

AuthCallResult<AuthAnswer> readAnswer(const ApiRequest& call,
                                      const ApiResult<ApiResponse>& answer) {
    // The client's own errors pass through unchanged. An answer that did arrive can still become
    // an error under the envelope rule.
    if (!answer) {
        return tl::make_unexpected(AuthCallError::of(answer.error()));
    }
    return AuthRemoteDataSource::extractData(call, *answer);
}

AuthCallResult<void> ignoreAnswer(const ApiResult<ApiResponse>& answer) {
    if (!answer) {
        return tl::make_unexpected(AuthCallError::of(answer.error()));
    }
    return {};
}

}  // namespace

AuthRemoteDataSource::AuthRemoteDataSource(std::shared_ptr<HttpClient> client,
                                           std::shared_ptr<TokenRefresher> refresher)
    : client_(std::move(client)), refresher_(std::move(refresher)) {}

QString AuthRemoteDataSource::fullUrl(const QString& path) const {
    QString base = client_->transport()->options().baseUrl.toString(QUrl::FullyEncoded);
    // The paths given here start with a slash, so those at the end of the base go: a base ending
    // in "/api/" with "/auth/verify" gives "/api/auth/verify".
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base + path;
}

AuthCallResult<AuthAnswer> AuthRemoteDataSource::extractData(const ApiRequest& request,
                                                             const ApiResponse& response) {
    const JsonValue& body = response.body;
    if (!body.isObject()) {
        return tl::make_unexpected(
            AuthCallError::unexpectedAnswer(QStringLiteral("réponse qui n'est pas un objet JSON")));
    }
    // Only the boolean true counts: a missing success or the text "true" is treated as a refusal.
    if (body["success"].boolean().value_or(false)) {
        return AuthAnswer::merged(body);
    }
    ApiError error;
    // Takes the form of the client's error for a bad status, so that the repository needs one way
    // of handling both. A 200 answer with success false ends there as a server failure with this
    // message.
    error.kind = ApiErrorKind::badResponse;
    error.request = request;
    error.response = response;
    error.message = body["message"].string().value_or(QStringLiteral("Erreur inconnue"));
    return tl::make_unexpected(AuthCallError::of(std::move(error)));
}

QCoro::Task<AuthCallResult<AuthAnswer>> AuthRemoteDataSource::login(QString email,
                                                                    QString password) {
    // The local pointer keeps the client alive while the coroutine waits, even if this data source
    // is destroyed meanwhile; no member is used after the wait. The other calls do the same.
    const std::shared_ptr<HttpClient> client = client_;
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password}};
    const ApiRequest call = request("POST", QStringLiteral("/auth/login"), QJsonValue(body));
    const ApiResult<ApiResponse> answer = co_await client->send(call);
    co_return readAnswer(call, answer);
}

QCoro::Task<AuthCallResult<AuthAnswer>> AuthRemoteDataSource::verifyMfa(QString code,
                                                                        QString mfaToken) {
    const std::shared_ptr<HttpClient> client = client_;
    ApiRequest call = request("POST", fullUrl(QStringLiteral("/auth/mfa/verify")),
                              QJsonValue(QJsonObject{{QStringLiteral("code"), code}}));
    call.setHeader(QByteArrayLiteral("Authorization"),
                   QByteArrayLiteral("Bearer ") + mfaToken.toUtf8());
    call.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    call.setHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    const ApiResult<ApiResponse> answer = co_await client->send(call);
    co_return readAnswer(call, answer);
}

QCoro::Task<AuthCallResult<void>> AuthRemoteDataSource::resendMfaCode(QString mfaToken) {
    const std::shared_ptr<HttpClient> client = client_;
    ApiRequest call = request("POST", fullUrl(QStringLiteral("/auth/mfa/resend")));
    call.setHeader(QByteArrayLiteral("Authorization"),
                   QByteArrayLiteral("Bearer ") + mfaToken.toUtf8());
    // The request can be moved away because ignoreAnswer does not need it, whereas readAnswer puts
    // it into the error it may build.
    const ApiResult<ApiResponse> answer = co_await client->send(std::move(call));
    co_return ignoreAnswer(answer);
}

QCoro::Task<std::optional<AuthCallResult<AuthAnswer>>> AuthRemoteDataSource::refreshToken() {
    const std::shared_ptr<TokenRefresher> refresher = refresher_;
    const TokenRefreshOutcome outcome = co_await refresher->refresh();
    // The caller has two levels to test: an empty optional means that nothing was sent, and a
    // filled one holds either the fields or the error.
    if (!outcome.answer) {
        co_return std::nullopt;
    }
    // This request is not sent. It only describes the call the refresher made, for the error that
    // extractData may build.
    const ApiRequest call = request("POST", QStringLiteral("/auth/refresh"));
    const AuthCallResult<AuthAnswer> read = readAnswer(call, *outcome.answer);
    co_return read;
}

QCoro::Task<AuthCallResult<AuthAnswer>> AuthRemoteDataSource::verifyToken() {
    const std::shared_ptr<HttpClient> client = client_;
    const ApiRequest call = request("GET", fullUrl(QStringLiteral("/auth/verify")));
    const ApiResult<ApiResponse> answer = co_await client->send(call);
    co_return readAnswer(call, answer);
}

QCoro::Task<AuthCallResult<void>> AuthRemoteDataSource::logout() {
    const std::shared_ptr<HttpClient> client = client_;
    const ApiResult<ApiResponse> answer =
        co_await client->send(request("POST", QStringLiteral("/auth/logout")));
    co_return ignoreAnswer(answer);
}

QCoro::Task<AuthCallResult<AuthAnswer>> AuthRemoteDataSource::changePassword(
    QString currentPassword, QString newPassword) {
    const std::shared_ptr<HttpClient> client = client_;
    const QJsonObject body{{QStringLiteral("current_password"), currentPassword},
                           {QStringLiteral("new_password"), newPassword}};
    const ApiRequest call =
        request("PUT", fullUrl(QStringLiteral("/auth/password")), QJsonValue(body));
    const ApiResult<ApiResponse> answer = co_await client->send(call);
    // The envelope is read even though the caller needs no field of it: a 2xx answer whose success
    // is not true must count as a refused change.
    co_return readAnswer(call, answer);
}

void AuthRemoteDataSource::listenRefusals(std::function<void()> listener) {
    // Without a refresher the listener is dropped and will not be called.
    if (refresher_) {
        refresher_->listenRefusals(std::move(listener));
    }
}
