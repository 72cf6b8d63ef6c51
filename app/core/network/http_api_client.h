#pragma once

#include "core/network/api_client.h"

#include <memory>

class HttpClient;

// ApiClient over the shared HTTP client (its interceptors, TLS and time-outs).
class HttpApiClient final : public ApiClient {
  public:
    explicit HttpApiClient(std::shared_ptr<HttpClient> client);

    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) override;

  private:
    std::shared_ptr<HttpClient> client_;
};
