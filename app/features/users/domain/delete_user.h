/*
 * Asks the repository to delete one account by its id.
 */
#pragma once

#include "features/users/domain/user_repository.h"

#include <memory>

class DeleteUser {
  public:
    explicit DeleteUser(std::shared_ptr<UserRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<void>> call(int id) {
        /* Held by the coroutine, so the repository lasts until the answer even if this object does
           not. */
        const std::shared_ptr<UserRepository> repository = repository_;
        Result<void> outcome = co_await repository->deleteUser(id);
        co_return outcome;
    }

  private:
    std::shared_ptr<UserRepository> repository_;
};
