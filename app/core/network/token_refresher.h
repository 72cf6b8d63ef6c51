#pragma once

#include "core/network/api_error.h"
#include "core/network/api_response.h"

#include <QCoroTask>
#include <QString>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HttpClient;
class Preferences;
class TokenStorage;

struct TokenRefreshOutcome {
    // The new access token, already stored; none when the tokens were not renewed.
    std::optional<QString> accessToken;
    // The answer to POST /auth/refresh, when it was sent (no refresh token stored: not sent).
    std::optional<ApiResult<ApiResponse>> answer;
    // The server refused the refresh token (400 or 401): the token storage was emptied, or the
    // stored session marked revoked when the store refused the deletion.
    bool cleared = false;

    bool renewed() const { return accessToken.has_value(); }
};

// Renews the tokens with the stored refresh token: POST /auth/refresh {"refresh_token"}, then the
// new "token" (and "refresh_token", when the server rotates it) from the answer's data.
//
// At most one refresh is in flight: a caller arriving meanwhile waits for that one and gets its
// outcome. A rotating refresh token is therefore never spent twice, which would otherwise make the
// losing refresh fail and sign the user out. The refresh goes over the given client, meant to be
// the shared client's transport (same pinned TLS and time-outs) without interceptors.
class TokenRefresher {
  public:
    // `preferences` keep the mark of a refused session the store could not delete (none: not kept).
    TokenRefresher(std::shared_ptr<TokenStorage> storage, std::shared_ptr<HttpClient> client,
                   std::shared_ptr<Preferences> preferences = nullptr);
    TokenRefresher(const TokenRefresher&) = delete;
    TokenRefresher& operator=(const TokenRefresher&) = delete;

    QCoro::Task<TokenRefreshOutcome> refresh();

    // Told each time the server refuses the session (the refresh token, or a request replayed with
    // the renewed token): the storage is then empty and the session over. A listener guards its
    // own lifetime.
    void listenRefusals(std::function<void()> listener) {
        refusalListeners_.push_back(std::move(listener));
    }
    void reportRefused();
    // The server refused the session: the stored one is deleted (or marked revoked when the store
    // refuses, so that no later start restores it), then the listeners are told.
    QCoro::Task<void> endRefusedSession();

    // The client of the refresh, also used to replay a request with the new token.
    const std::shared_ptr<HttpClient>& client() const { return client_; }

  private:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::optional<TokenRefreshOutcome> outcome;
    };
    struct Join {
        TokenRefresher* refresher;
        Waiter* waiter;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            waiter->handle = handle;
            refresher->waiters_.push_back(waiter);
        }
        void await_resume() const noexcept {}
    };

    QCoro::Task<TokenRefreshOutcome> run();

    std::shared_ptr<TokenStorage> storage_;
    std::shared_ptr<HttpClient> client_;
    std::shared_ptr<Preferences> preferences_;
    bool inFlight_ = false;
    std::vector<Waiter*> waiters_;
    std::vector<std::function<void()>> refusalListeners_;
};
