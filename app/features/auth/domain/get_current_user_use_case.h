#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/auth_repository.h"

#include <QCoroTask>

#include <memory>

// The session to restore: the one in memory, else the stored one; none when there is none.
class GetCurrentUserUseCase {
  public:
    explicit GetCurrentUserUseCase(std::shared_ptr<AuthRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<std::optional<UserSession>> execute() {
        const std::shared_ptr<AuthRepository> repository = repository_;
        std::optional<UserSession> outcome = co_await repository->getCurrentUser();
        co_return outcome;
    }

  private:
    std::shared_ptr<AuthRepository> repository_;
};
