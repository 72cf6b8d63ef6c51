/*
 * Drives the shell's polling against a fake server and counts what comes out of it: requests,
 * sounds and update checks. A test sets the counts the server will give, runs start() to take the
 * first reading, then calls pollRealtime() or changes the application state. start() has to come
 * first, because a poll before it sends nothing. Two kinds of time are in play: clock_ is moved by
 * hand and governs the spacing of sounds, while QTest waits let real timers and replies run.
 */
#include "shared/shell/shell_fixture.h"

using namespace std::chrono_literals;

namespace {

using ShellPollingTest = ShellFixture;

TEST_F(ShellPollingTest, TheStartSequenceReadsBothCountsThenPollsAndChecksForUpdates) {
    auto polling = makePolling();
    EXPECT_FALSE(polling->isPolling());
    await(polling->start());
    EXPECT_TRUE(polling->isStarted());
    EXPECT_TRUE(polling->isPolling());
    EXPECT_EQ(polling->lastNotificationCount(), 3);
    EXPECT_EQ(polling->lastMessageCount(), 5);
    EXPECT_EQ(updateChecks_, 1);
    EXPECT_TRUE(container_.read(appelProvider)->isChecking());
    // The first reading is only a baseline: finding 3 and 5 at the start is not a rise, so nothing
    // rings.
    EXPECT_EQ(plays_, 0);
    // No poll at once: one read of each count so far.
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 1);
    EXPECT_EQ(requestsTo("/messagerie/non-lu"), 1);

    // Starting again changes nothing.
    await(polling->start());
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 1);
    EXPECT_EQ(updateChecks_, 1);
}

TEST_F(ShellPollingTest, OneSoundWhenEitherCountRoseSinceTheLastPoll) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> ticks;  // counts the server gives at each poll
        std::vector<int> soundsAfter;            // sounds played so far, after each poll
    };
    // Each poll is compared with the one before, not with the highest count seen. Starting from 3
    // and 5, a fall to 2 is silent but becomes the new reference, so going back to 3 rings.
    const Case cases[] = {
        {"unchanged", {{3, 5}, {3, 5}}, {0, 0}},
        {"notifications fall then rise", {{2, 5}, {3, 5}}, {0, 1}},
        {"messages fall then rise", {{3, 4}, {3, 5}}, {0, 1}},
        {"both rise together: one sound", {{4, 9}}, {1}},
        {"each rise rings", {{4, 5}, {4, 6}, {4, 6}}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the counts must be put back before start() reads its
        // baseline, and the sound counter before soundsAfter is compared with it.
        notifications_ = 3;
        messages_ = 5;
        plays_ = 0;
        auto polling = makePolling();
        await(polling->start());
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            notifications_ = c.ticks[i].first;
            messages_ = c.ticks[i].second;
            clock_->advance(2000ms);  // well apart, so the spacing never decides here
            await(polling->pollRealtime());
            EXPECT_EQ(plays_, c.soundsAfter[i]) << "after poll " << i;
            EXPECT_EQ(polling->lastNotificationCount(), c.ticks[i].first);
            EXPECT_EQ(polling->lastMessageCount(), c.ticks[i].second);
        }
    }
}

TEST_F(ShellPollingTest, ARiseWithinTheSoundSpacingStaysSilent) {
    auto polling = makePolling();
    await(polling->start());
    notifications_ = 4;
    await(polling->pollRealtime());
    EXPECT_EQ(plays_, 1);
    notifications_ = 5;
    // The spacing runs from the last sound played. The rise at 1000 ms is silent and does not
    // restart it, so the next one, 1200 ms after the first sound, rings.
    clock_->advance(1000ms);
    await(polling->pollRealtime());
    EXPECT_EQ(plays_, 1);
    notifications_ = 6;
    clock_->advance(200ms);
    await(polling->pollRealtime());
    EXPECT_EQ(plays_, 2);
}

TEST_F(ShellPollingTest, AFailedPollKeepsTheCountsAndRingsNothing) {
    auto polling = makePolling();
    await(polling->start());
    // Queued after start(), so that the poll and not the first reading receives the failure. The
    // count of 9 would ring if the poll got through.
    server_->enqueue("GET", QStringLiteral("/notifications/unread-count"),
                     FakeReply::failure(500, QStringLiteral("Erreur serveur")));
    notifications_ = 9;
    await(polling->pollRealtime());
    EXPECT_EQ(polling->lastNotificationCount(), 3);
    EXPECT_EQ(plays_, 0);
}

TEST_F(ShellPollingTest, TicksWhileInactiveSendNothingAndBecomingActivePollsAtOnce) {
    auto polling = makePolling(Qt::ApplicationInactive, 40ms);
    await(polling->start());
    ASSERT_EQ(requestsTo("/notifications/unread-count"), 1);
    // Long enough for about six ticks of 40 ms. The single request of each kind is the one start()
    // makes itself, even while inactive.
    QTest::qWait(250);
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 1);
    EXPECT_EQ(requestsTo("/messagerie/non-lu"), 1);

    polling->setApplicationState(Qt::ApplicationHidden);
    QTest::qWait(100);
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 1);

    notifications_ = 4;
    polling->setApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/messagerie/conversations") == 1; }));
    // At least two, not exactly: ticks go on every 40 ms once active and may have added polls by
    // now. They add no sound, since the count stays at 4.
    EXPECT_GE(requestsTo("/notifications/unread-count"), 2);
    EXPECT_EQ(server_->requestsTo("GET", QStringLiteral("/messagerie/conversations"))
                  .front()
                  .queryValue(QStringLiteral("per_page")),
              QStringLiteral("100"));
    EXPECT_EQ(plays_, 1);
    // The request is counted before its reply has reached the state, so the list needs a wait of
    // its own.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return container_.read(messagerieStateProvider)->state().conversations.size() == 1;
    }));
}

TEST_F(ShellPollingTest, BeforeTheStartSequenceHasFinishedAResumeDoesNothing) {
    auto polling = makePolling(std::nullopt);
    polling->setApplicationState(Qt::ApplicationActive);
    await(polling->pollRealtime(true));
    QTest::qWait(100);
    EXPECT_TRUE(server_->requests().isEmpty());
}

TEST_F(ShellPollingTest, WithoutAReportedLifecycleStateNoPollRuns) {
    auto polling = makePolling(std::nullopt);
    await(polling->start());
    await(polling->pollRealtime(true));
    // This one request comes from start(), not from the poll.
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 1);
    EXPECT_EQ(requestsTo("/messagerie/conversations"), 0);
}

TEST_F(ShellPollingTest, APollDoesNotStartWhileThePreviousOneWaitsForTheServer) {
    auto polling = makePolling();
    await(polling->start());
    // The 300 ms delay keeps the first poll in flight while the second is asked for. Both calls
    // are made before either is awaited, otherwise they would never overlap.
    server_->enqueue("GET", QStringLiteral("/notifications/unread-count"),
                     FakeReply::envelope(QJsonObject{{"count", 3}}).after(300ms));
    auto slow = polling->pollRealtime();
    auto resumed = polling->pollRealtime(true);
    await(std::move(resumed));
    await(std::move(slow));
    // One request from start() and one from the slow poll. A third would mean that the two polls
    // overlapped.
    EXPECT_EQ(requestsTo("/notifications/unread-count"), 2);
    // The resume's conversation refresh follows the poll that was running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("/messagerie/conversations") == 1; }));
}

TEST_F(ShellPollingTest, TheUpdateCheckRunsAgainOnlyWhenTheConnectionComesBack) {
    // start() is left out on purpose, since it makes an update check of its own that would blur
    // the count. The object must stay alive, as it is what reacts to the connection.
    auto polling = makePolling();
    // The first connectivity value has no previous one: no check.
    EXPECT_EQ(updateChecks_, 0);
    connectivity_->report(true);
    // An unwanted check would come later, not during report(), so it is given time to show before
    // the count is read.
    QTest::qWait(50);
    EXPECT_EQ(updateChecks_, 0);  // online to online
    connectivity_->report(false);
    QTest::qWait(50);
    EXPECT_EQ(updateChecks_, 0);  // online to offline
    connectivity_->report(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return updateChecks_ == 1; }));
    connectivity_->report(true);
    QTest::qWait(50);
    EXPECT_EQ(updateChecks_, 1);
}

}  // namespace
