/*
 * Checks both passwords, then passes them to the repository. Refused input returns its failure
 * without reaching the repository.
 */
#include "features/auth/domain/change_password_use_case.h"

#include "features/auth/domain/auth_repository.h"

ChangePasswordUseCase::ChangePasswordUseCase(std::shared_ptr<AuthRepository> repository)
    : repository_(std::move(repository)) {}

// The order decides the message: two empty passwords report the missing current one.
std::optional<Failure> ChangePasswordUseCase::check(const QString& currentPassword,
                                                    const QString& newPassword) {
    if (currentPassword.isEmpty()) {
        return ValidationFailure(QStringLiteral("Le mot de passe actuel est requis"));
    }
    if (newPassword.isEmpty()) {
        return ValidationFailure(QStringLiteral("Le nouveau mot de passe est requis"));
    }
    // Counts code points, not QString's UTF-16 units: three characters of two units each make
    // size() 6 but count as 3 here.
    if (newPassword.toUcs4().size() < 6) {
        return ValidationFailure(
            QStringLiteral("Le nouveau mot de passe doit contenir au moins 6 caractères"));
    }
    if (newPassword == currentPassword) {
        return ValidationFailure(
            QStringLiteral("Le nouveau mot de passe doit être différent de l'actuel"));
    }
    return std::nullopt;
}

QCoro::Task<Result<void>> ChangePasswordUseCase::execute(QString currentPassword,
                                                         QString newPassword) {
    if (std::optional<Failure> refused = check(currentPassword, newPassword)) {
        co_return fail(*refused);
    }
    // The local copy keeps the repository alive across the await even if this use case is
    // destroyed meanwhile.
    const std::shared_ptr<AuthRepository> repository = repository_;
    Result<void> changed =
        co_await repository->changePassword(std::move(currentPassword), std::move(newPassword));
    co_return changed;
}
