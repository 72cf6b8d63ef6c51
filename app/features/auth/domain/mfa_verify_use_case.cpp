/*
 * Checks a six-digit code and the token that goes with it, then has the repository verify both; a
 * refusal from check ends execute before the repository is called.
 */
#include "features/auth/domain/mfa_verify_use_case.h"

#include "features/auth/domain/auth_repository.h"

#include <QRegularExpression>

MfaVerifyUseCase::MfaVerifyUseCase(std::shared_ptr<AuthRepository> repository)
    : repository_(std::move(repository)) {}

std::optional<Failure> MfaVerifyUseCase::check(const QString& code, const QString& mfaToken) {
    // ASCII digits only: PCRE's \d does not take other scripts' digits without the Unicode option.
    static const QRegularExpression kSixDigits(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{6}")));
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) {
        return ValidationFailure(QStringLiteral("Le code MFA est requis"));
    }
    // Length is tested before content, so "12a" gets the length message and "12345a" the digits
    // one.
    if (trimmed.toUcs4().size() != 6) {
        return ValidationFailure(QStringLiteral("Le code MFA doit contenir exactement 6 chiffres"));
    }
    if (!kSixDigits.match(trimmed).hasMatch()) {
        return ValidationFailure(QStringLiteral("Le code MFA ne doit contenir que des chiffres"));
    }
    // An AuthFailure, not a ValidationFailure: typing another code cannot help here, a new sign-in
    // is needed.
    if (mfaToken.isEmpty()) {
        return AuthFailure(QStringLiteral("Session MFA expirée. Veuillez vous reconnecter."));
    }
    return std::nullopt;
}

QCoro::Task<Result<UserSession>> MfaVerifyUseCase::execute(QString code, QString mfaToken) {
    if (std::optional<Failure> refused = check(code, mfaToken)) {
        co_return fail(*refused);
    }
    const std::shared_ptr<AuthRepository> repository = repository_;
    // check trimmed a copy of its own, so the code is trimmed again here.
    Result<UserSession> session = co_await repository->verifyMfa(code.trimmed(), mfaToken);
    co_return session;
}
