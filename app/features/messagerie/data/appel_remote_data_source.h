#pragma once

#include "core/network/api_client.h"

#include <memory>

// The call endpoints of the API server.
class AppelRemoteDataSource {
  public:
    explicit AppelRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    QCoro::Task<ApiResult<ApiResponse>> getActiveCall();

  private:
    std::shared_ptr<ApiClient> client_;
};
