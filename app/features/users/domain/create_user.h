/*
 * Passes a new account's body to the repository and returns its result.
 */
#pragma once

#include "features/users/domain/user_repository.h"

#include <memory>

class CreateUser {
  public:
    explicit CreateUser(std::shared_ptr<UserRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<User>> call(UserPayload data) {
        /* This copy keeps the repository alive if the use case goes during the wait. */
        const std::shared_ptr<UserRepository> repository = repository_;
        Result<User> outcome = co_await repository->createUser(std::move(data));
        co_return outcome;
    }

  private:
    std::shared_ptr<UserRepository> repository_;
};
