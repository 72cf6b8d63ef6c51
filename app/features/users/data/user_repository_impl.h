#pragma once

#include "core/json/json_value.h"
#include "features/offline/data/base_repository.h"
#include "features/users/domain/user_repository.h"

#include <memory>

class AppLogger;
class UserRemoteDataSource;
struct ApiError;
struct ApiResponse;

// Reads the /users answers into results. Writes that fail for want of network go to the offline
// queue when they can be stored (JSON bodies without secrets).
class UserRepositoryImpl final : public UserRepository, public BaseRepository {
  public:
    UserRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote,
                       std::shared_ptr<SyncService> syncService, AppLogger& logger);

    QCoro::Task<Result<PaginatedUsers>> getUsers(std::optional<bool> actif, int page,
                                                 std::optional<QString> roleCode,
                                                 std::optional<QString> search) override;
    QCoro::Task<Result<User>> getUserById(int id) override;
    QCoro::Task<Result<User>> createUser(UserPayload data) override;
    QCoro::Task<Result<User>> updateUser(int id, UserPayload data) override;
    QCoro::Task<Result<void>> deleteUser(int id) override;

    // One page of a successful list answer: "data" a list of objects and "pagination" with total,
    // page and per_page as whole numbers (not text). None when the answer has another shape.
    static std::optional<PaginatedUsers> readUserPage(const JsonValue& body);

  private:
    QCoro::Task<Result<User>> write(QString method, QString endpoint, UserPayload data,
                                    QString operation);
    Failure serverFailure(const ApiResponse& response, const QString& operation) const;
    Failure clientFailure(const ApiError& error, const QString& operation) const;
    Failure unexpected(const QString& errorText, const QString& operation) const;
    QCoro::Task<Failure> networkFailureForMutation(QString method, QString endpoint,
                                                   UserPayload data, QString operation);

    std::shared_ptr<UserRemoteDataSource> remote_;
    AppLogger& logger_;
};
