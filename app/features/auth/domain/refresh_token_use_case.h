#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/auth_repository.h"

#include <QCoroTask>

#include <memory>

// Renews the current session's tokens (the refresh timer).
class RefreshTokenUseCase {
  public:
    explicit RefreshTokenUseCase(std::shared_ptr<AuthRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<UserSession>> execute() {
        const std::shared_ptr<AuthRepository> repository = repository_;
        Result<UserSession> outcome = co_await repository->refreshToken();
        co_return outcome;
    }

  private:
    std::shared_ptr<AuthRepository> repository_;
};
