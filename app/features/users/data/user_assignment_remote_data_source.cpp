/*
 * Sends the two GET requests behind the assignment choices; each coroutine first copies the shared
 * client into its frame, which keeps it alive while suspended, even if this object is destroyed.
 */
#include "features/users/data/user_assignment_remote_data_source.h"

QCoro::Task<ApiResult<ApiResponse>> UserAssignmentRemoteDataSource::getRegions() {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->get(QStringLiteral("/users/regions"));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> UserAssignmentRemoteDataSource::getStructures() {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->get(QStringLiteral("/users/structures"));
    co_return answer;
}
