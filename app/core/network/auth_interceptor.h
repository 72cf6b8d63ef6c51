#pragma once

#include "core/network/api_interceptor.h"

#include <memory>

class TokenRefresher;
class TokenStorage;

// Attaches "Authorization: Bearer <access token>" from the token storage to every request except
// the public routes, and turns a 401 into one token refresh and one replay of the request, so that
// the caller receives the replay's answer as if nothing had happened.
//
// The token always comes from the storage: once the storage is cleared, requests go out without
// one. The refresh and the replay use the refresher's client (same TLS and time-outs, no
// interceptors); concurrent 401s share one refresh.
class AuthInterceptor final : public ApiInterceptor {
  public:
    AuthInterceptor(std::shared_ptr<TokenStorage> storage,
                    std::shared_ptr<TokenRefresher> refresher);

    QCoro::Task<ApiResult<ApiRequest>> onRequest(ApiRequest request) override;
    // A 401 on a non-public route: refresh, then replay. Without a renewal the request's own error
    // goes on. A replay that fails answers its own error (a 400 or 401 also empties the storage):
    // that is what happened to the call, and a network failure must stay one for the caller.
    QCoro::Task<ApiResult<ApiResponse>> onError(ApiError error) override;

  private:
    std::shared_ptr<TokenStorage> storage_;
    std::shared_ptr<TokenRefresher> refresher_;
};
