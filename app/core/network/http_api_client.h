#pragma once

#include "core/network/api_client.h"

#include <memory>

class HttpClient;
class SessionGate;

// ApiClient over the shared HTTP client (its interceptors, TLS and time-outs).
//
// With a gate, each request belongs to the session open when it is made: once that session has
// ended nothing of it is sent, and an answer that comes after the end is dropped; either way the
// caller receives ApiError::sessionEnded.
class HttpApiClient final : public ApiClient {
  public:
    explicit HttpApiClient(std::shared_ptr<HttpClient> client,
                           std::shared_ptr<const SessionGate> gate = nullptr);

    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) override;

  private:
    std::shared_ptr<HttpClient> client_;
    std::shared_ptr<const SessionGate> gate_;
};
