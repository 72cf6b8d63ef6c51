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

    // Told when the server refuses the session, whoever asked for the renewal.
    void listenRefused(std::function<void()> listener) {
        repository_->listenSessionRefused(std::move(listener));
    }

  private:
    std::shared_ptr<AuthRepository> repository_;
};
