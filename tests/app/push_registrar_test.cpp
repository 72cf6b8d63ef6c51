/*
 * Feeds a PushRegistrar sequences of sign-in statuses and device tokens, and compares the
 * repository calls it makes with the expected ones. A recording repository stands in for the
 * server and keeps each call as a line of text, so that order and repeats are compared too.
 */
#include "app/push_registrar.h"

#include <gtest/gtest.h>

namespace {

// Records the token calls the registrar makes.
class RecordingTokens : public NotificationRepository {
  public:
    QCoro::Task<Result<int>> getUnreadCount() override { co_return 0; }
    // Nothing is awaited, so the line is recorded before the call returns and the tests need no
    // event loop.
    QCoro::Task<Result<void>> registerDeviceToken(QString token, QString plateforme) override {
        calls << QStringLiteral("register %1 %2").arg(token, plateforme);
        co_return ok();
    }
    QCoro::Task<Result<void>> unregisterDeviceToken(QString token) override {
        calls << QStringLiteral("unregister %1").arg(token);
        co_return ok();
    }
    QStringList calls;
};

using Status = AuthStatus;

TEST(PushRegistrar, ActsOnlyWhenTheSignedInConditionFlips) {
    struct Case {
        const char* name;
        // Empty where the platform gives no token.
        std::optional<QString> token;
        std::vector<AuthStatus> statuses;
        QStringList expected;
    };
    const Case cases[] = {
        {"no token on the desktop: nothing reaches the server",
         std::nullopt,
         {Status::initial, Status::loading, Status::authenticated, Status::loading,
          Status::unauthenticated},
         {}},
        {"a token: one registration, one removal",
         QStringLiteral("tok"),
         {Status::initial, Status::loading, Status::authenticated, Status::loading,
          Status::unauthenticated},
         {QStringLiteral("register tok windows"), QStringLiteral("unregister tok")}},
        {"repeats on one side cause nothing",
         QStringLiteral("tok"),
         {Status::authenticated, Status::authenticated, Status::error, Status::mfaRequired,
          Status::unauthenticated},
         {QStringLiteral("register tok windows"), QStringLiteral("unregister tok")}},
        {"signing out first removes nothing",
         QStringLiteral("tok"),
         {Status::unauthenticated, Status::error},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder and registrar for each case, so no sign-in state carries over.
        auto tokens = std::make_shared<RecordingTokens>();
        PushRegistrar registrar(tokens, [&c] { return c.token; });
        for (AuthStatus status : c.statuses) {
            registrar.onAuthChanged(status);
        }
        // In the case of repeats, three statuses other than authenticated follow the sign-in, yet
        // a single removal is expected.
        EXPECT_EQ(tokens->calls, c.expected);
    }
}

TEST(PushRegistrar, ATokenArrivingWhileSignedOutWaitsForTheNextSignIn) {
    auto tokens = std::make_shared<RecordingTokens>();
    std::optional<QString> serviceToken;
    // Captured by reference, so the registrar sees the value set later.
    PushRegistrar registrar(tokens, [&] { return serviceToken; });
    registrar.handleToken(QStringLiteral("early"));
    EXPECT_TRUE(tokens->calls.isEmpty());
    serviceToken = QStringLiteral("fresh");
    // Registers what the function answers now, "fresh", and not the "early" token handed over
    // before.
    registrar.onAuthChanged(Status::authenticated);
    EXPECT_EQ(tokens->calls, QStringList{QStringLiteral("register fresh windows")});
    // While signed in, a new token is registered at once, without another status change.
    registrar.handleToken(QStringLiteral("rotated"));
    EXPECT_EQ(tokens->calls.last(), QStringLiteral("register rotated windows"));
}

}  // namespace
