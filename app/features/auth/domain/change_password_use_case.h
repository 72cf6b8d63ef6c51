#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class AuthRepository;

// Replaces the signed-in user's password once the two passwords pass the checks.
class ChangePasswordUseCase {
  public:
    explicit ChangePasswordUseCase(std::shared_ptr<AuthRepository> repository);

    QCoro::Task<Result<void>> execute(QString currentPassword, QString newPassword);

    // The first refusal of the input, if any.
    static std::optional<Failure> check(const QString& currentPassword, const QString& newPassword);

  private:
    std::shared_ptr<AuthRepository> repository_;
};
