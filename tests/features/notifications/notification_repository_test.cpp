/*
 * Checks how the notification repository registers and removes a device token, against a loopback
 * server that records what it receives. The fixture starts the server, points the container at it
 * and reads the repository from that container. Each test sets a reply for a route, awaits one
 * call, then looks at the recorded request or at the failure returned.
 */
#include "features/notifications/notification_providers.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The members are destroyed in reverse order, so the repository reference goes first, then the
// container, and the server last.
class DeviceTokenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.listen());
        useLoopbackServer(container_, server_);
        repository_ = container_.read(notificationRepositoryProvider);
    }

    FakeApiServer server_{TestCertificates::instance().trusted()};
    ProviderContainer container_;
    std::shared_ptr<NotificationRepository> repository_;
};

TEST_F(DeviceTokenFixture, RegisteringPostsTheTokenAndThePlatform) {
    server_.on("POST", QStringLiteral("/notifications/device-tokens"),
               FakeReply::envelope(QJsonObject{}));
    EXPECT_TRUE(
        await(repository_->registerDeviceToken(QStringLiteral("tok-1"), QStringLiteral("windows")))
            .has_value());
    const auto sent = server_.requestsTo("POST", QStringLiteral("/notifications/device-tokens"));
    ASSERT_EQ(sent.size(), 1);
    // Compares the whole body, so an extra or missing field fails as well as a wrong value.
    EXPECT_EQ(sent.first().json.toObject(),
              (QJsonObject{{QStringLiteral("token"), QStringLiteral("tok-1")},
                           {QStringLiteral("plateforme"), QStringLiteral("windows")}}));
}

// A refusal is a 200 with success false and gives a text of its own for registering and for
// removing. A failed call gives a text that starts with "Erreur: ". All of them carry the server
// failure code.
TEST_F(DeviceTokenFixture, RefusalsAndFailedCallsGiveTheirTexts) {
    struct Case {
        const char* name;
        FakeReply reply;
        bool registering;
        QString expected;
    };
    const Case cases[] = {
        {"register refused", FakeReply::json(200, QJsonObject{{QStringLiteral("success"), false}}),
         true, QStringLiteral("Erreur lors de l'enregistrement")},
        {"removal refused", FakeReply::json(200, QJsonObject{{QStringLiteral("success"), false}}),
         false, QStringLiteral("Erreur lors de la suppression")},
        {"register failed call", FakeReply::failure(500, QStringLiteral("boom")), true,
         QStringLiteral("Erreur: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both routes get the same reply, and the registering flag alone decides which one is
        // called. Setting them again on each pass replaces the reply of the case before.
        server_.on("POST", QStringLiteral("/notifications/device-tokens"), c.reply);
        server_.on("DELETE", QStringLiteral("/notifications/device-tokens/*"), c.reply);
        const Result<void> result =
            c.registering ? await(repository_->registerDeviceToken(QStringLiteral("t"),
                                                                   QStringLiteral("windows")))
                          : await(repository_->unregisterDeviceToken(QStringLiteral("t")));
        // Stops here on an unexpected success, because the lines below read error().
        ASSERT_FALSE(result.has_value());
        // Only the start is compared, since the text of a failed call goes on after "Erreur: ".
        EXPECT_TRUE(result.error().message().startsWith(c.expected))
            << result.error().message().toStdString();
        EXPECT_EQ(result.error().code(), FailureCode::server);
    }
}

// The token holds the characters that end a path in a URL. Left unescaped, "x?y=1#z" would reach
// the server as the path "x" with the query "y=1", and the "#z" would not be sent at all. The
// repository must therefore encode it so that the server decodes the full token from the path.
TEST_F(DeviceTokenFixture, RemovalSendsTheWholeTokenInThePathNeverAsAQuery) {
    server_.on("DELETE", QStringLiteral("/notifications/device-tokens/*"),
               FakeReply::envelope(QJsonObject{}));
    EXPECT_TRUE(await(repository_->unregisterDeviceToken(QStringLiteral("x?y=1#z"))).has_value());
    ASSERT_EQ(server_.requests().size(), 1);
    const RecordedRequest& sent = server_.requests().first();
    EXPECT_EQ(sent.method, QByteArray("DELETE"));
    EXPECT_EQ(sent.path, QStringLiteral("/notifications/device-tokens/x?y=1#z"));
    EXPECT_TRUE(sent.query.isEmpty());
}

}  // namespace
