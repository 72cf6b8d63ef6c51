#pragma once

#include "core/errors/result.h"
#include "features/users/domain/user.h"
#include "features/users/domain/user_payload.h"

#include <QCoroTask>

#include <optional>

// Accounts on the server. Every operation answers a failure or its value.
class UserRepository {
  public:
    static constexpr int kPageSize = 5;

    virtual ~UserRepository() = default;

    virtual QCoro::Task<Result<PaginatedUsers>> getUsers(std::optional<bool> actif, int page,
                                                         std::optional<QString> roleCode,
                                                         std::optional<QString> search) = 0;
    virtual QCoro::Task<Result<User>> getUserById(int id) = 0;
    virtual QCoro::Task<Result<User>> createUser(UserPayload data) = 0;
    virtual QCoro::Task<Result<User>> updateUser(int id, UserPayload data) = 0;
    virtual QCoro::Task<Result<void>> deleteUser(int id) = 0;
    // The whole list as a file: "pdf" or "csv".
    virtual QCoro::Task<Result<QByteArray>> exportUsers(QString format) = 0;
};
