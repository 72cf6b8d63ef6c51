#pragma once

#include "core/data/answer_reader.h"
#include "core/data/base_repository.h"
#include "features/users/domain/user_repository.h"

#include <memory>

class AppLogger;
class UserRemoteDataSource;
class WriteQueue;

// Reads the /users answers into results. Writes that fail for want of network go to the offline
// queue when they can be stored (JSON bodies without secrets).
class UserRepositoryImpl final : public UserRepository, public BaseRepository {
  public:
    UserRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote,
                       std::shared_ptr<WriteQueue> queue, AppLogger& logger);

    QCoro::Task<Result<PaginatedUsers>> getUsers(std::optional<bool> actif, int page,
                                                 std::optional<QString> roleCode,
                                                 std::optional<QString> search) override;
    QCoro::Task<Result<User>> getUserById(int id) override;
    QCoro::Task<Result<User>> createUser(UserPayload data) override;
    QCoro::Task<Result<User>> updateUser(int id, UserPayload data) override;
    QCoro::Task<Result<void>> deleteUser(int id) override;
    QCoro::Task<Result<QByteArray>> exportUsers(QString format) override;

    // One page of a list answer that succeeded: "data" a list of objects and "pagination" with
    // total, page and per_page as whole numbers. A failure when the answer has another shape.
    static Result<PaginatedUsers> readUserPage(const ApiResult<ApiResponse>& answer);

  private:
    QCoro::Task<Result<User>> write(QString method, QString endpoint, UserPayload data,
                                    QString operation);
    QCoro::Task<Failure> networkFailureForMutation(QString method, QString endpoint,
                                                   UserPayload data, QString operation);

    std::shared_ptr<UserRemoteDataSource> remote_;
    AppLogger& logger_;
    AnswerReader answers_;
};
