#pragma once

#include "core/network/api_client.h"

#include <QCoroTask>

#include <memory>

// The /users/regions and /users/structures calls. Answers each raw response or the client's
// error, unchanged.
class UserAssignmentRemoteDataSource {
  public:
    explicit UserAssignmentRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    QCoro::Task<ApiResult<ApiResponse>> getRegions();
    QCoro::Task<ApiResult<ApiResponse>> getStructures();

  private:
    std::shared_ptr<ApiClient> client_;
};
