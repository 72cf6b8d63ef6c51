#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/user_session.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class AuthRepository;

// The second sign-in step: a six-digit code, sent trimmed, with the MFA token of the first step.
class MfaVerifyUseCase {
  public:
    explicit MfaVerifyUseCase(std::shared_ptr<AuthRepository> repository);

    QCoro::Task<Result<UserSession>> execute(QString code, QString mfaToken);

    // The first refusal of the input, if any.
    static std::optional<Failure> check(const QString& code, const QString& mfaToken);

  private:
    std::shared_ptr<AuthRepository> repository_;
};
