/*
 * Trades the stored refresh token for new tokens, with one exchange at a time. The first caller of
 * refresh() does the work through run(), while later ones suspend in waiters_ until it hands them
 * a copy of the outcome. A refusal by the server clears or revokes the stored session, and the
 * listeners are told after the waiters have resumed.
 */
#include "core/network/token_refresher.h"

#include "core/logging/app_logger.h"
#include "core/network/http_client.h"
#include "core/storage/preferences.h"
#include "core/storage/session_revocation.h"
#include "core/storage/token_storage.h"

#include <QJsonObject>

TokenRefresher::TokenRefresher(std::shared_ptr<TokenStorage> storage,
                               std::shared_ptr<HttpClient> client,
                               std::shared_ptr<Preferences> preferences)
    : storage_(std::move(storage)),
      client_(std::move(client)),
      preferences_(std::move(preferences)) {}

QCoro::Task<TokenRefreshOutcome> TokenRefresher::refresh() {
    if (inFlight_) {
        // The waiter lives in this coroutine's frame, which stays suspended until resume(), so the
        // pointer kept in waiters_ remains valid.
        Waiter waiter;
        co_await Join{this, &waiter};
        co_return std::move(*waiter.outcome);
    }
    inFlight_ = true;
    TokenRefreshOutcome outcome = co_await run();
    // Reset, and the list emptied, before anyone resumes: a resumed caller may call refresh()
    // again, which then starts a new exchange instead of joining a finished one.
    inFlight_ = false;
    // Hand the outcome to everyone who waited, then let them go on.
    const std::vector<Waiter*> waiting = std::exchange(waiters_, {});
    for (Waiter* waiter : waiting) {
        waiter->outcome = outcome;
    }
    // resume() runs the waiter's code right here, up to its next suspension or its end.
    for (Waiter* waiter : waiting) {
        waiter->handle.resume();
    }
    if (outcome.cleared) {
        reportRefused();
    }
    co_return outcome;
}

void TokenRefresher::reportRefused() {
    // A copy: a listener may add another.
    const std::vector<std::function<void()>> listeners = refusalListeners_;
    for (const auto& listener : listeners) {
        listener();
    }
}

QCoro::Task<void> TokenRefresher::endRefusedSession() {
    (void)co_await clearOrRevokeStoredSession(storage_, preferences_, AppLogger::instance());
    reportRefused();
}

QCoro::Task<TokenRefreshOutcome> TokenRefresher::run() {
    TokenRefreshOutcome outcome;
    const Result<std::optional<QString>> stored = co_await storage_->readRefreshToken();
    // A failed read, no token and an empty token all end here with nothing sent: answer stays
    // unset and cleared false.
    if (!stored || !*stored || (*stored)->isEmpty()) {
        co_return outcome;
    }

    ApiRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = QStringLiteral("/auth/refresh");
    request.body = QJsonValue(QJsonObject{{QStringLiteral("refresh_token"), **stored}});
    ApiResult<ApiResponse> answer = co_await client_->send(std::move(request));
    outcome.answer = answer;

    if (!answer) {
        const std::optional<int> status = answer.error().statusCode();
        // Without a status the comparison is false, so a lost connection or a 500 keeps the stored
        // tokens.
        if (status == 400 || status == 401) {
            // Over whatever the outcome of the deletion: the memory copy is gone already, and a
            // session the store keeps is marked revoked.
            (void)co_await clearOrRevokeStoredSession(storage_, preferences_,
                                                      AppLogger::instance());
            outcome.cleared = true;
        }
        co_return outcome;
    }
    if (answer->statusCode != 200) {
        co_return outcome;
    }
    const JsonValue data = answer->body["data"];
    const QString token = data["token"].string().value_or(QString());
    if (token.isEmpty()) {
        co_return outcome;
    }
    // Stored before it is reported: renewed() turns true only once the writes have succeeded.
    const Result<void> written = co_await storage_->writeAccessToken(token);
    if (!written) {
        co_return outcome;
    }
    // An answer without a new refresh token leaves the stored one in place.
    const QString rotated = data["refresh_token"].string().value_or(QString());
    if (!rotated.isEmpty()) {
        const Result<void> kept = co_await storage_->writeRefreshToken(rotated);
        if (!kept) {
            co_return outcome;
        }
    }
    outcome.accessToken = token;
    co_return outcome;
}
