#pragma once

#include "core/network/api_client.h"

// An API client that answers every request at once with the same outcome, without a network.
class ScriptedApiClient final : public ApiClient {
  public:
    explicit ScriptedApiClient(ApiResult<ApiResponse> outcome) : outcome_(std::move(outcome)) {}

    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) override;

  private:
    ApiResult<ApiResponse> outcome_;
};
