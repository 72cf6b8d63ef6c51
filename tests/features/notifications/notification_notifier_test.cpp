/*
 * Follows the unread notification count from the server's reply, through the notifier's state, to
 * a listener on the derived unreadCountProvider. Replies are enqueued one at a time before each
 * read, so their order decides what each read sees. The values heard show which reads changed the
 * count.
 */
#include "core/providers/provider_container.h"
#include "features/notifications/notification_providers.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(NotificationNotifier, TheUnreadCountFollowsTheServerAndAFailureKeepsTheLastOne) {
    ASSERT_TRUE(TestCertificates::instance().isValid());
    FakeApiServer server(TestCertificates::instance().trusted());
    ASSERT_TRUE(server.listen());
    ProviderContainer container;
    useLoopbackServer(container, server);
    auto notifier = container.read(notificationStateProvider);
    auto unread = container.read(unreadCountProvider);
    // Declared before the subscription, whose callback writes to it by reference, so it outlives
    // that callback.
    std::vector<int> heard;
    Subscription subscription =
        unread->listen([&heard](const int& count) { heard.push_back(count); });

    server.enqueue("GET", QStringLiteral("/notifications/unread-count"),
                   FakeReply::envelope(QJsonObject{{"count", 7}}));
    await(notifier->initUnreadCount());
    EXPECT_EQ(notifier->state().unreadCount, 7);

    server.enqueue("GET", QStringLiteral("/notifications/unread-count"),
                   FakeReply::failure(500, QStringLiteral("Panne")));
    // Two kinds of failure follow, an HTTP 500 and a 200 with success false, and both must leave
    // the 7 as it was.
    await(notifier->refreshUnreadCount());
    server.enqueue("GET", QStringLiteral("/notifications/unread-count"),
                   FakeReply::json(200, QJsonObject{{"success", false}}));
    await(notifier->refreshUnreadCount());
    EXPECT_EQ(notifier->state().unreadCount, 7);

    // Success without a count reads as none.
    server.enqueue("GET", QStringLiteral("/notifications/unread-count"),
                   FakeReply::envelope(QJsonObject{}));
    await(notifier->refreshUnreadCount());
    EXPECT_EQ(notifier->state().unreadCount, 0);
    // Four reads give two notifications: 7 from the first and 0 from the last. The two failures
    // between them are not announced.
    EXPECT_EQ(heard, (std::vector<int>{7, 0}));
}

}  // namespace
