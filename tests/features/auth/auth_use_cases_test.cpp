/*
 * Runs the login, MFA and change-password use cases straight from the provider container, with no
 * page in front of them. The first test is a table: each row carries a callable that starts one
 * use case and the failure it must end in, and one loop awaits them in turn. Small builder
 * functions make the rows and reduce the differing results to Result<void>, so that the loop can
 * treat them alike. The request log is read after the loop, to show that refused input stays on
 * this side of the wire. The other two tests install seed data, let the calls through and read the
 * recorded requests to see what became of the input.
 */
#include "features/auth/auth_fixture.h"
#include "support/qt_printers.h"

#include <QJsonObject>

namespace {

class AuthUseCasesTest : public AuthFixture {};

struct InputCase {
    const char* name;
    // Holds the call back until the loop hands over the container, so building the table starts
    // nothing.
    std::function<QCoro::Task<Result<void>>(ProviderContainer&)> run;
    FailureKind kind;
    QString message;
};

// Each use case runs to its answer; only the failure matters here.
template <typename T>
QCoro::Task<Result<void>> outcomeOf(QCoro::Task<Result<T>> task) {
    // The task is a by-value parameter, so the coroutine frame owns it while suspended. Taken by
    // reference it could dangle, as the lambda that made it has returned by then.
    const Result<T> result = co_await std::move(task);
    if (!result) {
        co_return fail(result.error());
    }
    co_return ok();
}

InputCase loginCase(const char* name, QString email, QString password, QString message) {
    // The strings are captured by value: the callable is kept in the row and runs after this
    // function has returned.
    return {name,
            [email, password](ProviderContainer& c) {
                return outcomeOf(c.read(loginUseCaseProvider)->execute(email, password));
            },
            FailureKind::validation, std::move(message)};
}

// The kind is a parameter here because a missing token counts as an auth failure, while a bad code
// is a validation failure.
InputCase mfaCase(const char* name, QString code, QString token, FailureKind kind,
                  QString message) {
    return {name,
            [code, token](ProviderContainer& c) {
                return outcomeOf(c.read(mfaVerifyUseCaseProvider)->execute(code, token));
            },
            kind, std::move(message)};
}

InputCase passwordCase(const char* name, QString current, QString next, QString message) {
    return {name,
            [current, next](ProviderContainer& c) {
                // This use case already answers with Result<void>, so it needs no outcomeOf().
                return c.read(changePasswordUseCaseProvider)->execute(current, next);
            },
            FailureKind::validation, std::move(message)};
}

TEST_F(AuthUseCasesTest, InputIsRefusedWithItsTextBeforeAnythingIsSent) {
    // Well formed, so that in the rows about the password only the password is left to refuse.
    const QString email = QStringLiteral("admin@korvane.example");
    const QString emailRequired = QStringLiteral("L'email est requis");
    const QString badEmail = QStringLiteral("Format d'email invalide");
    const QString tooShort = QStringLiteral("Le mot de passe doit contenir au moins 6 caractères");
    const QString codeLength = QStringLiteral("Le code MFA doit contenir exactement 6 chiffres");
    const QString digitsOnly = QStringLiteral("Le code MFA ne doit contenir que des chiffres");
    // Not empty, so the rows about the code cannot fail for want of a token. The row without a
    // token has a valid code for the same reason.
    const QString token = QStringLiteral("mfa-1");
    // Rows sit just past each limit: 5 characters against a minimum of 6, and codes of 5 and 7
    // digits against exactly 6. "12a456" and the Arabic-Indic digits have the right length, so
    // they get as far as the digit rule; QChar::isDigit() would accept the latter, so that rule
    // has to mean 0 to 9. The address with spaces is refused, so trimming it is the caller's job.
    const InputCase cases[] = {
        loginCase("empty e-mail", QString(), QStringLiteral("secret1"), emailRequired),
        loginCase("no domain", QStringLiteral("admin"), QStringLiteral("secret1"), badEmail),
        loginCase("spaces count as typed", QStringLiteral(" admin@korvane.example "),
                  QStringLiteral("secret1"), badEmail),
        loginCase("a final line break", QStringLiteral("admin@korvane.example\n"),
                  QStringLiteral("secret1"), badEmail),
        loginCase("one-letter top-level domain", QStringLiteral("admin@korvane.e"),
                  QStringLiteral("secret1"), badEmail),
        loginCase("empty password", email, QString(), QStringLiteral("Le mot de passe est requis")),
        loginCase("five characters", email, QStringLiteral("12345"), tooShort),
        // Six UTF-16 units, three characters.
        loginCase("lengths count characters", email, QStringLiteral("😀😀😀"), tooShort),
        mfaCase("empty code", QString(), token, FailureKind::validation,
                QStringLiteral("Le code MFA est requis")),
        mfaCase("spaces only", QStringLiteral("   "), token, FailureKind::validation,
                QStringLiteral("Le code MFA est requis")),
        mfaCase("five digits", QStringLiteral("12345"), token, FailureKind::validation, codeLength),
        mfaCase("seven digits", QStringLiteral("1234567"), token, FailureKind::validation,
                codeLength),
        mfaCase("a letter", QStringLiteral("12a456"), token, FailureKind::validation, digitsOnly),
        mfaCase("digits of another script", QStringLiteral("١٢٣٤٥٦"), token,
                FailureKind::validation, digitsOnly),
        mfaCase("no MFA token", QStringLiteral("123456"), QString(), FailureKind::auth,
                QStringLiteral("Session MFA expirée. Veuillez vous reconnecter.")),
        passwordCase("no current password", QString(), QStringLiteral("nouveau1"),
                     QStringLiteral("Le mot de passe actuel est requis")),
        passwordCase("no new password", QStringLiteral("ancien1"), QString(),
                     QStringLiteral("Le nouveau mot de passe est requis")),
        passwordCase("new one too short", QStringLiteral("ancien1"), QStringLiteral("12345"),
                     QStringLiteral("Le nouveau mot de passe doit contenir au moins 6 caractères")),
        passwordCase("same as before", QStringLiteral("ancien1"), QStringLiteral("ancien1"),
                     QStringLiteral("Le nouveau mot de passe doit être différent de l'actuel")),
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<void> outcome = await(c.run(container()));
        // Must stop the test, since error() may not be read on a success; the rows after it then
        // do not run.
        ASSERT_FALSE(outcome.has_value());
        EXPECT_EQ(outcome.error().kind(), c.kind);
        EXPECT_EQ(outcome.error().message(), c.message);
        EXPECT_TRUE(outcome.error().fieldErrors().isEmpty());
    }
    // Covers the rows together: one request from any of them fails it, but the trace no longer
    // says which.
    EXPECT_TRUE(server().requests().isEmpty());
}

TEST_F(AuthUseCasesTest, TheEmailGoesOutInLowerCaseAndThePasswordUnchanged) {
    // This sign-in has to succeed, so the server needs its data first. The table above does
    // without, as its rows never get that far.
    FakeSeedData::install(server());
    const Result<UserSession> session = await(
        container()
            .read(loginUseCaseProvider)
            ->execute(QStringLiteral("Admin@Korvane.EXAMPLE"), QStringLiteral("Korvane2025!")));
    ASSERT_TRUE(session.has_value()) << session.error().message().toStdString();
    EXPECT_EQ(session->id, 1);

    const QList<RecordedRequest> sent = server().requestsTo("POST", QStringLiteral("/auth/login"));
    // Asserted before sent[0] is read, which would be out of range on an empty list.
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent[0].json.toObject();
    EXPECT_EQ(body.value(QStringLiteral("email")).toString(),
              QStringLiteral("admin@korvane.example"));
    EXPECT_EQ(body.value(QStringLiteral("password")).toString(), QStringLiteral("Korvane2025!"));
}

TEST_F(AuthUseCasesTest, AnMfaCodeWithSurroundingSpacesIsAcceptedAndSentTrimmed) {
    FakeSeedData::install(server());
    const Result<UserSession> first = await(
        container()
            .read(loginUseCaseProvider)
            ->execute(QStringLiteral("chef@korvane.example"), QStringLiteral("Korvane2025!")));
    ASSERT_TRUE(first.has_value());
    // The second step needs the token of a sign-in that is still waiting for its code.
    ASSERT_TRUE(first->mfaRequired);

    const Result<UserSession> verified =
        await(container()
                  .read(mfaVerifyUseCaseProvider)
                  ->execute(QStringLiteral(" 123456 "), first->token));
    ASSERT_TRUE(verified.has_value()) << verified.error().message().toStdString();
    EXPECT_TRUE(verified->mfaVerified);
    const QList<RecordedRequest> sent =
        server().requestsTo("POST", QStringLiteral("/auth/mfa/verify"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json.toObject().value(QStringLiteral("code")).toString(),
              QStringLiteral("123456"));
    // The token given to execute() travels as the bearer credential. A missing header becomes an
    // empty array and fails the comparison.
    EXPECT_EQ(sent[0].header("Authorization").value_or(QByteArray()),
              QByteArrayLiteral("Bearer ") + first->token.toUtf8());
}

}  // namespace
