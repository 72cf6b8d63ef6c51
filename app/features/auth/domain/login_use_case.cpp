/*
 * Checks an e-mail and a password locally and, only when neither is refused, asks the repository
 * to sign in. execute runs check first and turns its refusal into a failed result, so refused
 * input never reaches the repository.
 */
#include "features/auth/domain/login_use_case.h"

#include "features/auth/domain/auth_repository.h"

#include <QRegularExpression>

LoginUseCase::LoginUseCase(std::shared_ptr<AuthRepository> repository)
    : repository_(std::move(repository)) {}

std::optional<Failure> LoginUseCase::check(const QString& email, const QString& password) {
    // Anchored to the very end: a PCRE "$" would also accept a final line break.
    static const QRegularExpression kEmail(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}")));
    if (email.isEmpty()) {
        return ValidationFailure(QStringLiteral("L'email est requis"));
    }
    // The e-mail as typed: surrounding spaces make it invalid here.
    if (!kEmail.match(email).hasMatch()) {
        return ValidationFailure(QStringLiteral("Format d'email invalide"));
    }
    if (password.isEmpty()) {
        return ValidationFailure(QStringLiteral("Le mot de passe est requis"));
    }
    // Counts code points, not UTF-16 units: three emoji outside the basic plane have a QString
    // size of 6 but count as 3 and are refused.
    if (password.toUcs4().size() < 6) {
        return ValidationFailure(
            QStringLiteral("Le mot de passe doit contenir au moins 6 caractères"));
    }
    return std::nullopt;
}

QCoro::Task<Result<UserSession>> LoginUseCase::execute(QString email, QString password) {
    if (std::optional<Failure> refused = check(email, password)) {
        co_return fail(*refused);
    }
    // The coroutine holds its own reference, so the repository outlives the wait even if this
    // object is destroyed meanwhile.
    const std::shared_ptr<AuthRepository> repository = repository_;
    Result<UserSession> session =
        co_await repository->login(email.trimmed().toLower(), std::move(password));
    co_return session;
}
