/*
 * Adds the stored access token to outgoing requests and, after a 401, has the token refreshed and
 * the request sent once more. Public routes skip both steps. The replay goes through the
 * refresher's own client, and its result, good or bad, is what onError() returns.
 */
#include "core/network/auth_interceptor.h"

#include "core/network/api_paths.h"
#include "core/network/http_client.h"
#include "core/network/token_refresher.h"
#include "core/storage/token_storage.h"

namespace {

const QByteArray kAuthorization = QByteArrayLiteral("Authorization");

QByteArray bearer(const QString& token) {
    return QByteArrayLiteral("Bearer ") + token.toUtf8();
}

}  // namespace

AuthInterceptor::AuthInterceptor(std::shared_ptr<TokenStorage> storage,
                                 std::shared_ptr<TokenRefresher> refresher)
    : storage_(std::move(storage)), refresher_(std::move(refresher)) {}

QCoro::Task<ApiResult<ApiRequest>> AuthInterceptor::onRequest(ApiRequest request) {
    if (isPublicRoute(request.path)) {
        co_return request;
    }
    // This local copy keeps the storage alive while the coroutine is suspended, whatever happens
    // to the interceptor.
    const std::shared_ptr<TokenStorage> storage = storage_;
    const Result<std::optional<QString>> token = co_await storage->readAccessToken();
    if (!token) {
        ApiError error;
        error.kind = ApiErrorKind::unknown;
        error.request = std::move(request);
        error.message = QStringLiteral("Jeton d'accès illisible");
        co_return tl::make_unexpected(std::move(error));
    }
    // No token is not an error: the request leaves without the header. Only a failed read ends the
    // call.
    if (*token && !(*token)->isEmpty()) {
        request.setHeader(kAuthorization, bearer(**token));
    }
    co_return request;
}

QCoro::Task<ApiResult<ApiResponse>> AuthInterceptor::onError(ApiError error) {
    // A failure without a response has no status, which also differs from 401, so connection
    // errors pass straight on.
    if (error.statusCode() != 401 || isPublicRoute(error.request.path)) {
        co_return tl::make_unexpected(std::move(error));
    }
    const std::shared_ptr<TokenRefresher> refresher = refresher_;

    const TokenRefreshOutcome outcome = co_await refresher->refresh();
    // Signed out while the refresh ran: the request is not sent again and its 401 goes to no
    // one. A session ended by this very refusal still answers its own 401.
    if (!outcome.cleared && error.request.session.ended()) {
        co_return tl::make_unexpected(ApiError::sessionEnded(std::move(error.request)));
    }
    // Without a new token the caller receives the first 401, not an error about the refresh.
    if (!outcome.renewed()) {
        co_return tl::make_unexpected(std::move(error));
    }

    ApiRequest replay = error.request;
    // Replaces the refused token, since setHeader() removes the old value first.
    replay.setHeader(kAuthorization, bearer(*outcome.accessToken));
    ApiResult<ApiResponse> replayed = co_await refresher->client()->send(std::move(replay));
    if (replayed) {
        co_return replayed;
    }
    const std::optional<int> status = replayed.error().statusCode();
    // A refusal despite the new token ends the session. Other failures, such as a 500 or no
    // answer, leave it open; either way the caller gets the replay's error.
    if (status == 400 || status == 401) {
        co_await refresher->endRefusedSession();
    }
    co_return replayed;
}
