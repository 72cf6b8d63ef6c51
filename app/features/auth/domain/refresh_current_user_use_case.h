/*
 * Forwards to the repository's refreshCurrentUser and returns its result unchanged, failures
 * included.
 */
#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/auth_repository.h"

#include <QCoroTask>

#include <memory>

// Reads the signed-in user's data again, after an edit of the account.
class RefreshCurrentUserUseCase {
  public:
    explicit RefreshCurrentUserUseCase(std::shared_ptr<AuthRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<UserSession>> execute() {
        // A local copy keeps the repository alive while the call is suspended, even if this object
        // goes away.
        const std::shared_ptr<AuthRepository> repository = repository_;
        Result<UserSession> outcome = co_await repository->refreshCurrentUser();
        co_return outcome;
    }

  private:
    std::shared_ptr<AuthRepository> repository_;
};
