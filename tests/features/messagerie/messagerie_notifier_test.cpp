/*
 * Drives the message and call notifiers over a loopback FakeApiServer, which answers with the
 * replies each test enqueues or sets. Tests read a notifier from the container, await one of its
 * loads and then look at its state, or at the requests the server recorded. The message tests
 * check how loosely typed replies are read and what is kept after a failure. The call test uses a
 * short interval and a switchable activity flag to see when polling reaches the server.
 */
#include "core/providers/provider_container.h"
#include "features/messagerie/messagerie_providers.h"
#include "features/messagerie/presentation/call_overlay.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/loopback_api.h"
#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The server must be listening before useLoopbackServer() points the container at it, so SetUp
// keeps that order. The ASSERT lines end SetUp early if the certificates or the port are not
// available.
class MessagerieTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid());
        server_ = std::make_unique<FakeApiServer>(TestCertificates::instance().trusted());
        ASSERT_TRUE(server_->listen());
        useLoopbackServer(container_, *server_);
    }
    // Reads the provider on every call. The tests rely on getting the same notifier back, since
    // they compare its state across several loads.
    std::shared_ptr<MessagerieNotifier> messagerie() {
        return container_.read(messagerieStateProvider);
    }

    // Declared before the container, so it is destroyed after it and outlives whatever the
    // container still holds.
    std::unique_ptr<FakeApiServer> server_;
    ProviderContainer container_;
};

// The count is tried first, then the total, then the data itself, and 0 is the fallback. Numbers
// written as text are accepted: "6" gives 6, while "beaucoup" cannot be read and lets the total of
// 8 through.
TEST_F(MessagerieTest, TheUnreadMessageCountIsReadFromCountTotalOrTheDataItself) {
    struct Case {
        const char* name;
        QJsonValue data;
        int expected;
    };
    const Case cases[] = {
        {"count", QJsonObject{{"count", 4}}, 4},
        {"count as text", QJsonObject{{"count", "6"}}, 6},
        {"unreadable count, total", QJsonObject{{"count", "beaucoup"}, {"total", 8}}, 8},
        {"no count, total", QJsonObject{{"total", 2}}, 2},
        {"neither", QJsonObject{{"autre", 2}}, 0},
        {"a bare number", 9, 9},
        {"a bare text number", "11", 11},
        {"unreadable", "abc", 0},
        {"null", QJsonValue::Null, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new container for each case gives a new notifier, so no count is carried over from the
        // case before.
        ProviderContainer container;
        useLoopbackServer(container, *server_);
        server_->enqueue("GET", QStringLiteral("/messagerie/non-lu"), FakeReply::envelope(c.data));
        auto notifier = container.read(messagerieStateProvider);
        await(notifier->loadNonLu());
        EXPECT_EQ(notifier->state().nonLu, c.expected);
    }
}

// Covers both ways to fail: an HTTP 500, and a 200 whose body says success is false. Neither may
// reset the 5 read first, nor leave an error message behind.
TEST_F(MessagerieTest, AFailedCountReadKeepsTheLastCount) {
    server_->enqueue("GET", QStringLiteral("/messagerie/non-lu"),
                     FakeReply::envelope(QJsonObject{{"count", 5}}));
    await(messagerie()->loadNonLu());
    server_->enqueue("GET", QStringLiteral("/messagerie/non-lu"),
                     FakeReply::failure(500, QStringLiteral("Panne")));
    await(messagerie()->loadNonLu());
    server_->enqueue("GET", QStringLiteral("/messagerie/non-lu"),
                     FakeReply::json(200, QJsonObject{{"success", false}}));
    await(messagerie()->loadNonLu());
    EXPECT_EQ(messagerie()->state().nonLu, 5);
    EXPECT_FALSE(messagerie()->state().errorMessage);
}

TEST_F(MessagerieTest, ConversationsAreReadHundredAtATimeAndAFailureIsKeptAsItsMessage) {
    server_->enqueue(
        "GET", QStringLiteral("/messagerie/conversations"),
        FakeReply::envelope(QJsonArray{QJsonObject{{"id", 3}, {"titre", "Atelier"}, {"non_lus", 2}},
                                       QJsonObject{{"id", "4"}, {"titre", "Magasin"}}}));
    await(messagerie()->refreshConversations());
    const auto requests = server_->requestsTo("GET", QStringLiteral("/messagerie/conversations"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.front().queryValue(QStringLiteral("per_page")), QStringLiteral("100"));
    const MessagerieState state = messagerie()->state();
    ASSERT_EQ(state.conversations.size(), 2);
    EXPECT_EQ(state.conversations[0], (Conversation{3, QStringLiteral("Atelier"), 2}));
    // The server sent this id as the text "4", and it is read as a number.
    EXPECT_EQ(state.conversations[1].id, 4);

    server_->enqueue("GET", QStringLiteral("/messagerie/conversations"),
                     FakeReply::failure(500, QStringLiteral("Service indisponible")));
    await(messagerie()->refreshConversations());
    EXPECT_EQ(messagerie()->state().errorMessage, QStringLiteral("Service indisponible"));
    // The failed refresh sets the message but leaves the two conversations in place.
    EXPECT_EQ(messagerie()->state().conversations.size(), 2);
    EXPECT_FALSE(messagerie()->state().isLoading);
}

TEST_F(MessagerieTest, TheIncomingCallCheckRunsOnlyWhileTheApplicationIsInUse) {
    server_->on("GET", QStringLiteral("/appels/actif"), FakeReply::envelope(QJsonValue::Null));
    bool active = false;
    int asked = 0;
    // The notifier takes its user id and the activity check as functions, and 30 ms as the
    // interval between checks. Both lambdas hold references to locals declared above, which
    // therefore outlive it.
    auto calls = std::make_shared<AppelNotifier>(
        container_.read(appelRepositoryProvider),
        [&asked]() -> std::optional<int> {
            ++asked;
            return 7;
        },
        [&active] { return active; }, 30ms);
    calls->init();
    // A second init() must change nothing: the user id is still asked for only once.
    calls->init();
    EXPECT_TRUE(calls->isChecking());
    EXPECT_EQ(calls->userId(), 7);
    EXPECT_EQ(asked, 1);
    // 150 ms leaves room for about five checks of 30 ms, yet no request may go out while the
    // activity function returns false.
    QTest::qWait(150);
    EXPECT_TRUE(server_->requests().isEmpty());

    active = true;
    // Two requests rather than one show that the check repeats once the application is in use.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server_->requestsTo("GET", QStringLiteral("/appels/actif")).size() >= 2; },
        2000));
    EXPECT_EQ(calls->state().phase, CallPhase::idle);

    // The call layer shows nothing while no call goes on.
    QWidget host;
    host.resize(400, 300);
    CallOverlay overlay(calls, &host);
    // The host is shown first, because a child of a hidden parent is never visible and the next
    // check would prove nothing.
    host.show();
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.phase(), CallPhase::idle);
}

}  // namespace
