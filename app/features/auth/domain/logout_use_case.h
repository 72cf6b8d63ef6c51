#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/auth_repository.h"

#include <QCoroTask>

#include <memory>

// Signs out: the local session ends even when the server cannot be reached.
class LogoutUseCase {
  public:
    explicit LogoutUseCase(std::shared_ptr<AuthRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<void>> execute() {
        const std::shared_ptr<AuthRepository> repository = repository_;
        Result<void> outcome = co_await repository->logout();
        co_return outcome;
    }

  private:
    std::shared_ptr<AuthRepository> repository_;
};
