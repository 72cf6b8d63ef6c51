#pragma once

#include "core/network/api_client.h"

#include <memory>

// The messaging calls of the API server.
class MessagerieRemoteDataSource {
  public:
    explicit MessagerieRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    QCoro::Task<ApiResult<ApiResponse>> getNonLu();
    QCoro::Task<ApiResult<ApiResponse>> getConversations(int perPage);

  private:
    std::shared_ptr<ApiClient> client_;
};
