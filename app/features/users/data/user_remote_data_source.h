#pragma once

#include "core/network/api_client.h"
#include "features/users/domain/user_payload.h"

#include <QCoroTask>

#include <memory>
#include <optional>

// The /users calls. Answers each raw response or the client's error, unchanged.
class UserRemoteDataSource {
  public:
    explicit UserRemoteDataSource(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // Query in the server's order: page, per_page, role_code, actif (1/0), search (never empty).
    static QueryParams listQuery(std::optional<bool> actif, int page,
                                 const std::optional<QString>& roleCode,
                                 const std::optional<QString>& search);

    QCoro::Task<ApiResult<ApiResponse>> getUsers(std::optional<bool> actif, int page,
                                                 std::optional<QString> roleCode,
                                                 std::optional<QString> search);
    QCoro::Task<ApiResult<ApiResponse>> getUser(int id);
    QCoro::Task<ApiResult<ApiResponse>> createUser(UserPayload data);
    QCoro::Task<ApiResult<ApiResponse>> updateUser(int id, UserPayload data);
    QCoro::Task<ApiResult<ApiResponse>> deleteUser(int id);
    // The whole list as a file made by the server: "pdf" or "csv".
    QCoro::Task<ApiResult<QByteArray>> exportUsers(QString format);

  private:
    std::shared_ptr<ApiClient> client_;
};
