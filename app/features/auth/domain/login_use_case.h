#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/user_session.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class AuthRepository;

// Signing in with e-mail and password: the input is checked before anything is sent, and the
// e-mail goes out trimmed and in lower case.
class LoginUseCase {
  public:
    explicit LoginUseCase(std::shared_ptr<AuthRepository> repository);

    QCoro::Task<Result<UserSession>> execute(QString email, QString password);

    // The first refusal of the input, if any (empty field map).
    static std::optional<Failure> check(const QString& email, const QString& password);

  private:
    std::shared_ptr<AuthRepository> repository_;
};
