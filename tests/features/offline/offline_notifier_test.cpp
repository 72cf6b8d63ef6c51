/*
 * Drives the offline notifier through the real sync service, a temporary database and a loopback
 * server, and checks the state it publishes. A typical test queues rows first, then creates the
 * notifier and waits for its count, because that count is made at creation. Replays start from
 * startSync, retryFailed, a connection report or a successful health probe, and the requests the
 * server recorded show how many really ran. Delayed replies and a held database worker keep a run
 * or a count open long enough to act in the middle of it.
 */
#include "support/coro.h"
#include "support/worker_hold.h"

#include "offline_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class OfflineNotifierTest : public OfflineFixture {
  protected:
    void SetUp() override {
        OfflineFixture::SetUp();
        // Default answers accept writes to collection paths such as /tickets and item paths such
        // as /tickets/4. A test that needs a delay or a refusal registers its own reply after
        // this.
        server_.on("POST", u"/*"_qs, FakeReply::envelope(QJsonObject()));
        server_.on("PUT", u"/*/*"_qs, FakeReply::envelope(QJsonObject()));
    }

    std::shared_ptr<OfflineNotifier> notifier() { return container_.read(offlineProvider); }

    // Waits for the notifier's first count (made at its creation).
    std::shared_ptr<OfflineNotifier> countedNotifier(int pending) {
        auto made = notifier();
        EXPECT_TRUE(QTest::qWaitFor([&] { return made->state().pendingCount == pending; }, 5000));
        return made;
    }
};

TEST_F(OfflineNotifierTest, AConnectionReportBeforeTheFirstCountReplaysNothing) {
    queue(u"/tickets"_qs, u"POST"_qs);
    queue(u"/equipements"_qs, u"POST"_qs);
    WorkerHold hold(*database_);  // the first count is answered only once released
    auto made = notifier();
    EXPECT_EQ(made->state(), OfflineState{});  // nothing counted yet; online until told otherwise
    // The count is still held back here, so the notifier knows of no waiting write and has no
    // ground to start a replay, although two rows are in the table.
    connectivity_->report(true);
    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return made->state().pendingCount == 2; }, 5000));
    // Nothing signals that a replay did not start, so the test leaves time for a wrong one to
    // reach the server before looking.
    QTest::qWait(50);
    EXPECT_TRUE(server_.requests().isEmpty());
    EXPECT_FALSE(made->state().isSyncing);
    EXPECT_FALSE(made->state().lastSyncAt.has_value());

    // The next report of a connection, with writes counted, replays them.
    connectivity_->report(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return made->state().pendingCount == 0; }, 5000));
    EXPECT_EQ(server_.requests().size(), 2);
    EXPECT_TRUE(made->state().lastSyncAt.has_value());
}

TEST_F(OfflineNotifierTest, ConnectionReportsWithAnEmptyQueueOnlyChangeTheOnlineFlag) {
    auto made = countedNotifier(0);
    connectivity_->report(false);
    EXPECT_FALSE(made->state().isOnline);
    connectivity_->report(true);
    EXPECT_TRUE(made->state().isOnline);
    QTest::qWait(50);
    EXPECT_FALSE(made->state().isSyncing);
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(OfflineNotifierTest, TwoStartsCloseTogetherRunOneReplay) {
    queue(u"/tickets"_qs, u"POST"_qs);
    queue(u"/tickets/4"_qs, u"PUT"_qs);
    // The delay keeps the first replay running while the second start and the report arrive; with
    // an instant answer they could come after its end.
    server_.on("POST", u"/tickets"_qs, FakeReply::envelope(QJsonObject()).after(100ms));
    auto made = countedNotifier(2);

    auto first = made->startSync();
    auto second = made->startSync();
    connectivity_->report(true);  // a connection report during the run starts nothing either
    // An empty optional means that this call ran no replay. The server must then see two requests,
    // one for each queued row, and not four.
    EXPECT_EQ(await(std::move(second)), std::nullopt);
    EXPECT_EQ(await(std::move(first)), SyncOutcome::success);
    EXPECT_EQ(server_.requests().size(), 2);
}

TEST_F(OfflineNotifierTest, EachOutcomeLeavesTheStateAsTheScreenShowsIt) {
    auto made = countedNotifier(0);

    // setOnline emits no report, so the offline outcome and the changed flag can only come from
    // startSync asking connectivity itself.
    connectivity_->setOnline(false);
    EXPECT_EQ(await(made->startSync()), SyncOutcome::offline);
    EXPECT_FALSE(made->state().isOnline);

    connectivity_->setOnline(true);
    EXPECT_EQ(await(made->startSync()), SyncOutcome::nothingToSync);
    EXPECT_TRUE(made->state().isOnline);
    EXPECT_FALSE(made->state().lastSyncAt.has_value());

    queue(u"/tickets"_qs, u"POST"_qs);
    queue(u"/tickets/8"_qs, u"PUT"_qs);
    // One of the two rows is refused: the POST goes through and leaves the queue, the PUT stays,
    // hence a partial failure with one error and one pending write.
    server_.on("PUT", u"/tickets/8"_qs, FakeReply::failure(409, u"Conflit"_qs));
    QList<OfflineState> seen;
    Subscription subscription = made->listen([&](const OfflineState& s) { seen.append(s); });
    EXPECT_EQ(await(made->startSync()), SyncOutcome::partialFailure);

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.first().isSyncing);
    EXPECT_EQ(seen.first().syncMessage, u"Demarrage de la synchronisation...");
    const OfflineState& after = made->state();
    EXPECT_FALSE(after.isSyncing);
    // Progress measures rows handled, not rows accepted, so it ends at 1.0 although one was
    // refused.
    EXPECT_EQ(after.syncProgress, 1.0);
    EXPECT_TRUE(after.syncMessage.isEmpty());
    EXPECT_EQ(after.errors.size(), 1);
    EXPECT_EQ(after.pendingCount, 1);  // the failed row still waits
    EXPECT_TRUE(after.lastSyncAt.has_value());

    // A retry shows the run but leaves the progress of the last replay alone.
    seen.clear();
    server_.on("PUT", u"/tickets/8"_qs, FakeReply::envelope(QJsonObject()));
    await(made->retryFailed());
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.first().isSyncing);
    // The 1.0 is left over from the earlier replay; a retry that reset the gauge would show
    // another value in this first state.
    EXPECT_EQ(seen.first().syncProgress, 1.0);
    EXPECT_TRUE(made->state().errors.isEmpty());
    EXPECT_EQ(made->state().pendingCount, 0);
    EXPECT_EQ(await(made->startSync()), SyncOutcome::nothingToSync);
}

TEST_F(OfflineNotifierTest, ClearingTheCacheKeepsThePendingCount) {
    queue(u"/tickets"_qs, u"POST"_qs);
    // The cached row has to exist before the notifier is created, since the cached count is read
    // back without any further refresh.
    await(database_->insert(
        LocalTable::cacheMaintenances,
        {{u"id"_qs, 5}, {u"json_data"_qs, u"{}"_qs}, {u"updated_at"_qs, u"x"_qs}}));
    auto made = countedNotifier(1);
    EXPECT_EQ(made->state().cachedCount, 1);
    await(made->clearCache());
    EXPECT_EQ(made->state().cachedCount, 0);
    EXPECT_EQ(made->state().pendingCount, 1);

    connectivity_->setOnline(false);
    // The platform change was not reported, so the flag turns only because checkConnection asks
    // again.
    await(made->checkConnection());
    EXPECT_FALSE(made->state().isOnline);
}

TEST_F(OfflineNotifierTest, ANotifierReleasedDuringAReplayLetsItFinishQuietly) {
    queue(u"/tickets"_qs, u"POST"_qs);
    server_.on("POST", u"/tickets"_qs, FakeReply::envelope(QJsonObject()).after(100ms));
    auto made = countedNotifier(1);
    auto run = made->startSync();
    // The run must have begun before the notifier is released; otherwise the test would cover a
    // replay that never started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return made->state().isSyncing; }, 2000));
    // Both the container and the local pointer hold the notifier, so both have to let go. The
    // queue can still be read afterwards because the fixture keeps its own pointer to the
    // database.
    container_.dispose();
    made.reset();
    EXPECT_EQ(await(std::move(run)), std::nullopt);
    EXPECT_TRUE(queued().isEmpty());  // the write itself went through
}

TEST_F(OfflineNotifierTest, AServerBackWhileThePlatformStillSaysOfflineIsFoundAndReplays) {
    queue(u"/tickets"_qs, u"POST"_qs);
    queue(u"/equipements"_qs, u"POST"_qs);
    connectivity_->setOnline(false);  // and it never reports again
    // The two queued refusals are used up first, then the standing reply answers, so the third
    // probe is the one that finds the server.
    server_.enqueue("GET", u"/health"_qs, FakeReply::failure(503, u"Indisponible"_qs));
    server_.enqueue("GET", u"/health"_qs, FakeReply::failure(503, u"Indisponible"_qs));
    server_.on("GET", u"/health"_qs, FakeReply::envelope(QJsonObject()));
    auto check = container_.read(serverHealthCheckProvider);
    // Built by hand rather than read from the container, to pass pauses short enough for a test.
    OfflineNotifier made(service(), connectivity_, container_.read(writeAuthorProvider),
                         [check] { return probeApiServer(check); }, {60ms, 240ms});
    EXPECT_FALSE(made.state().isOnline);

    QElapsedTimer clock;
    clock.start();
    QList<qint64> probedAt;
    QObject::connect(&server_, &FakeApiServer::requestReceived, [&] {
        // Relies on the request being recorded before the signal is emitted, so that the last
        // entry is the one just received.
        if (server_.requests().constLast().path == u"/health") {
            probedAt.append(clock.elapsed());
        }
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return server_.requestsTo("POST", u"/*"_qs).size() == 2 &&
                   made.state().lastSyncAt.has_value() && made.state().pendingCount == 0;
        },
        5000));
    EXPECT_TRUE(made.state().isOnline);
    ASSERT_EQ(probedAt.size(), 3);
    // Each silence doubles the pause before the next probe.
    EXPECT_GE(probedAt[1] - probedAt[0], 110);
    // From 60 ms the pause doubles to 120 and then 240; the limits of 110 and 230 leave 10 ms for
    // timer inaccuracy.
    EXPECT_GE(probedAt[2] - probedAt[1], 230);
    // Once the server answered, probing stops.
    QTest::qWait(600);
    // The wait of 600 ms is longer than even a further doubling to 480 ms, so a probe still
    // scheduled would have shown up as a fourth entry.
    EXPECT_EQ(probedAt.size(), 3);
}

}  // namespace
