/*
 * Asks the repository for one page of accounts, passing the filters on as they come.
 */
#pragma once

#include "features/users/domain/user_repository.h"

#include <memory>

// One page of the list, five users to a page.
class GetUsers {
  public:
    explicit GetUsers(std::shared_ptr<UserRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<PaginatedUsers>> call(std::optional<bool> actif, int page,
                                             std::optional<QString> roleCode,
                                             std::optional<QString> search) {
        // A local share keeps the repository alive through the wait, even if this object goes
        // first; nothing after the wait reads a member.
        const std::shared_ptr<UserRepository> repository = repository_;
        Result<PaginatedUsers> outcome =
            co_await repository->getUsers(actif, page, std::move(roleCode), std::move(search));
        co_return outcome;
    }

  private:
    std::shared_ptr<UserRepository> repository_;
};
