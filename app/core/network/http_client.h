#pragma once

#include "core/network/api_interceptor.h"
#include "core/network/http_transport.h"

#include <QCoroTask>

#include <memory>
#include <vector>

// The shared HTTP client: a transport and its interceptor chain. Request stages run in order,
// then the exchange, then the response or error stages in the same order.
//
// Data sources go through ApiClient; code that needs a full URL, its own headers or raw bytes
// (authentication, update check, downloads) sends an ApiRequest here directly.
class HttpClient {
  public:
    explicit HttpClient(std::shared_ptr<HttpTransport> transport,
                        std::vector<std::shared_ptr<ApiInterceptor>> interceptors = {});

    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request);

    const std::shared_ptr<HttpTransport>& transport() const { return transport_; }

  private:
    QCoro::Task<ApiResult<ApiResponse>> settle(ApiResult<ApiResponse> outcome);

    std::shared_ptr<HttpTransport> transport_;
    std::vector<std::shared_ptr<ApiInterceptor>> interceptors_;
};
