#pragma once

#include "core/network/api_interceptor.h"

class AppLogger;

// One line per request, response and error, tag "API":
//   → GET /equipements
//   ← GET /equipements → 200
//   ✕ GET /equipements → 404        (or "→ ERROR" when the server did not answer)
// Only the method and the path: never headers, query strings or bodies.
class LoggingInterceptor final : public ApiInterceptor {
  public:
    explicit LoggingInterceptor(AppLogger& logger);

    QCoro::Task<ApiResult<ApiRequest>> onRequest(ApiRequest request) override;
    QCoro::Task<ApiResult<ApiResponse>> onResponse(ApiRequest request,
                                                   ApiResponse response) override;
    QCoro::Task<ApiResult<ApiResponse>> onError(ApiError error) override;

  private:
    static QString describe(const ApiRequest& request);

    AppLogger& logger_;
};
