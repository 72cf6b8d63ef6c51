/*
 * Drives the replay of queued writes against a fake server, a clock the tests move and a local
 * database. Rows enter through the queue helper or straight into the table, processSyncQueue sends
 * them, and the tests compare the requests received, the rows left, the errors kept and the
 * progress reported. A row belongs to the author in force when it was queued, and the author in
 * force at the replay decides which rows go. A reply set for one path inside a test wins over the
 * wildcard replies registered in SetUp, which is how a single row is made to fail.
 */
#include "core/database/local_stamp.h"
#include "support/coro.h"
#include "support/log_capture.h"

#include "offline_fixture.h"

#include <QJsonDocument>

namespace {

using namespace std::chrono_literals;
using Progress = QList<QPair<double, QString>>;

// Text that does not parse, or that is not an object, gives an empty object here, so a mistake in
// a literal shows up as an empty body and not as a parse error.
QJsonObject body(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// Adds a progress recorder and default success replies to the offline fixture, so a test has to
// declare just the failures and delays it needs.
class SyncServiceTest : public OfflineFixture {
  protected:
    void SetUp() override {
        OfflineFixture::SetUp();
        // Reports are appended in the order they arrive, repeats included, so a test can compare
        // the whole sequence and not just the last state.
        service()->setOnProgress([this](double fraction, const QString& message) {
            progress_.append({fraction, message});
        });
        // One pattern is registered per path depth, because the replayed paths have one to three
        // segments: /maintenances, /tickets/12, /stock/magasins/3.
        for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
            server_.on(method, QStringLiteral("/*"), FakeReply::envelope(QJsonObject()));
            server_.on(method, QStringLiteral("/*/*"), FakeReply::envelope(QJsonObject()));
            server_.on(method, QStringLiteral("/*/*/*"), FakeReply::envelope(QJsonObject()));
        }
    }

    // Writes a queue row as it is, bypassing the service (rows of older versions, damaged rows).
    // Stamped now unless told otherwise.
    qint64 storeRaw(const QString& endpoint, const QString& method, const QVariant& data,
                    const std::optional<QString>& createdAt = std::nullopt) {
        // The author is fixed at 7, so these rows go only while 7 is the author in force. The
        // value returned is the row's id, by which the tests find the row again in queued() and in
        // the errors.
        return await(database_->insert(
            LocalTable::syncQueue,
            {{QStringLiteral("endpoint"), endpoint},
             {QStringLiteral("method"), method},
             {QStringLiteral("data"), data},
             {QStringLiteral("author"), QStringLiteral("7")},
             {QStringLiteral("created_at"), createdAt.value_or(LocalStamp::now(*clock_))}}));
    }

    // Accumulates over successive runs until a test clears it.
    Progress progress_;
};

// A failure must not stop the run: the third row is still sent after the second one is refused,
// and the refused row alone stays queued.
TEST_F(SyncServiceTest, AReplayWithTheSecondOfThreeRowsFailingReportsEachStepAndKeepsThatRow) {
    queue(u"/equipements"_qs, u"POST"_qs, body(R"({"nom":"Onduleur"})"));
    queue(u"/tickets/12"_qs, u"PUT"_qs, body(R"({"statut":"resolu"})"));
    queue(u"/stock/magasins/3"_qs, u"DELETE"_qs);
    server_.on("PUT", u"/tickets/12"_qs, FakeReply::failure(500, u"Erreur interne"_qs));
    // Read before the replay, while the PUT is still second in the queue; afterwards the rows
    // around it are gone and its index changes.
    const qint64 failedId = queued()[1].first;

    await(service()->processSyncQueue());

    // The fractions are compared exactly, through the pair's ==, so the expected values are
    // divisions too and not rounded decimals.
    const double third = 1.0 / 3.0;
    const double twoThirds = 2.0 / 3.0;
    // The counter moves on success only: row 1 gives 1/3, row 2 fails and its message still
    // carries 1/3, row 3 gives 2/3. The end is then reported twice at 1.0, the second time with
    // the number of errors.
    EXPECT_EQ(progress_, (Progress{
                             {0.0, u"Preparation de la synchronisation..."_qs},
                             {third, u"Synchronisation... 1/3"_qs},
                             {third, u"Erreur sur /tickets/12 - poursuite..."_qs},
                             {twoThirds, u"Synchronisation... 2/3"_qs},
                             {1.0, u"Synchronisation terminee"_qs},
                             {1.0, u"Synchronisation terminee avec 1 erreur(s)"_qs},
                         }));
    EXPECT_EQ(queued(), (QList<QPair<qint64, QString>>{{failedId, u"/tickets/12"_qs}}));
    const QList<SyncError> errors = service()->getSyncErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].id, failedId);
    EXPECT_EQ(errors[0].endpoint, u"/tickets/12");
    EXPECT_EQ(errors[0].method, u"PUT");
    EXPECT_EQ(errors[0].error, u"Erreur interne (500)");  // the server's words, never the body
    // A run that ends with an error still counts as a run, so its time is recorded.
    EXPECT_EQ(service()->lastSyncAt(), clock_->now());

    const QList<RecordedRequest>& sent = server_.requests();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].json, QJsonValue(body(R"({"nom":"Onduleur"})")));
    EXPECT_EQ(sent[1].path, u"/tickets/12");
    EXPECT_EQ(sent[2].method, "DELETE");
    EXPECT_EQ(sent[2].path, u"/stock/magasins/3");
}

// In each case the request is still made and the row removed: data that cannot be used costs the
// write its body, not its sending.
TEST_F(SyncServiceTest, BodiesAreSentOnlyWhenTheyAreStoredObjectsAndNeverWithDelete) {
    struct Case {
        const char* name;
        QString method;
        QVariant stored;  // what the row holds in `data`
        // Empty means that no bytes were sent at all, which is different from an empty JSON
        // object.
        QByteArray sentBody;
    };
    const Case cases[] = {
        {"object", u"PATCH"_qs, u"{\"a\":1}"_qs, R"({"a":1})"},
        {"no body", u"POST"_qs, QVariant(), ""},
        {"empty text", u"POST"_qs, u""_qs, ""},
        {"damaged JSON", u"PUT"_qs, u"{\"a\":"_qs, ""},
        {"a list", u"POST"_qs, u"[1,2]"_qs, ""},
        {"delete with a stored body", u"DELETE"_qs, u"{\"a\":1}"_qs, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so its record is emptied for the count of one request to
        // hold in each pass.
        server_.clearRequests();
        storeRaw(u"/forum/sujets/5"_qs, c.method, c.stored);
        await(service()->processSyncQueue());
        ASSERT_EQ(server_.requests().size(), 1);
        EXPECT_EQ(server_.requests()[0].method, c.method.toLatin1());
        EXPECT_EQ(server_.requests()[0].body, c.sentBody);
        EXPECT_TRUE(queued().isEmpty());
    }
}

TEST_F(SyncServiceTest, RowsAreStampedByTheClockToTheMicrosecondAndAnEmptyBodyIsStoredAsNull) {
    queue(u"/notifications/lues"_qs, u"POST"_qs, QJsonObject());
    // The clock stands at 09:05:31.250, so the second row falls at 31.250456; a stamp cut to
    // milliseconds would make the two rows equal.
    clock_->advance(456us);
    queue(u"/notifications/lues"_qs, u"POST"_qs, QJsonObject());
    const QList<LocalRow> rows =
        await(database_->query(LocalTable::syncQueue, {}, LocalOrder::idAscending));
    ASSERT_EQ(rows.size(), 2);
    // The empty object is not written as {}. Null data is what the replay sends as a request
    // without a body.
    EXPECT_TRUE(rows[0].value(u"data"_qs).isNull());
    EXPECT_EQ(rows[0].value(u"created_at"_qs).toString(), u"2025-03-07T09:05:31.250");
    EXPECT_EQ(rows[1].value(u"created_at"_qs).toString(), u"2025-03-07T09:05:31.250456");
}

TEST_F(SyncServiceTest, ARefusalInASuccessfulAnswerOrAnUnknownMethodKeepsTheRow) {
    LogCapture log;
    // The HTTP status is 200, yet success is false in the envelope. The envelope decides: the row
    // is kept and its message becomes the recorded error.
    server_.on("POST", u"/documents/8/archiver"_qs,
               FakeReply::json(200, body(R"({"success":false,"message":"Document verrouillé"})")));
    const qint64 refused = storeRaw(u"/documents/8/archiver"_qs, u"POST"_qs, QVariant());
    // Methods are matched with their case, so a lower-case post is unknown and is not sent as a
    // POST.
    const qint64 unknown = storeRaw(u"/documents/8"_qs, u"post"_qs, QVariant());
    // A good row placed after the two bad ones shows that neither of them ends the run.
    storeRaw(u"/documents/9"_qs, u"DELETE"_qs, QVariant());

    await(service()->processSyncQueue());

    EXPECT_EQ(queued(), (QList<QPair<qint64, QString>>{{refused, u"/documents/8/archiver"_qs},
                                                       {unknown, u"/documents/8"_qs}}));
    const QList<SyncError> errors = service()->getSyncErrors();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], (SyncError{refused, u"/documents/8/archiver"_qs, u"POST"_qs,
                                    u"Document verrouillé"_qs}));
    EXPECT_EQ(errors[1].id, unknown);
    EXPECT_EQ(errors[1].error, u"Méthode non prise en charge : post");
    // The unknown method made no call at all.
    EXPECT_EQ(server_.requests().size(), 2);
    EXPECT_TRUE(log.tagged(u"OFFLINE"_qs)
                    .contains(u"Rejeu : méthode inconnue, ligne %1 conservée"_qs.arg(unknown)));
}

TEST_F(SyncServiceTest, RowsAreReplayedInCreationOrderWhateverTheirStamps) {
    // The clock went back between the two writes (a change of time).
    storeRaw(u"/maintenances"_qs, u"POST"_qs, QVariant(), u"2024-10-27T02:30:00.000"_qs);
    // Stored second but stamped twenty minutes earlier, 02:10 against 02:30. Sorting by created_at
    // would send this PUT ahead of the POST it follows; the order of insertion keeps them right.
    storeRaw(u"/maintenances/1"_qs, u"PUT"_qs, QVariant(), u"2024-10-27T02:10:00.000"_qs);
    await(service()->processSyncQueue());
    ASSERT_EQ(server_.requests().size(), 2);
    EXPECT_EQ(server_.requests()[0].path, u"/maintenances");
    EXPECT_EQ(server_.requests()[1].path, u"/maintenances/1");
}

TEST_F(SyncServiceTest, OfflineOrWithAnEmptyQueueTheReplayReportsNothing) {
    queue(u"/tickets/1"_qs, u"PUT"_qs);
    // The refusal leaves one queued row and one recorded error, so the offline run that follows
    // has something it must leave untouched.
    server_.on("PUT", u"/tickets/1"_qs, FakeReply::failure(422, u"Refusé"_qs));
    await(service()->processSyncQueue());
    ASSERT_EQ(service()->getSyncErrors().size(), 1);
    const std::optional<QDateTime> firstRun = service()->lastSyncAt();
    clock_->advance(1min);  // a later run would stamp a later time
    progress_.clear();
    server_.clearRequests();

    // Offline, the run stops before it reports progress, sends a request or clears the earlier
    // errors.
    connectivity_->setOnline(false);
    await(service()->processSyncQueue());
    EXPECT_TRUE(progress_.isEmpty());
    EXPECT_TRUE(server_.requests().isEmpty());
    EXPECT_EQ(service()->getSyncErrors().size(), 1);  // the previous run's errors remain

    connectivity_->setOnline(true);
    // The refused row is taken out by hand, so the online run finds an empty queue. It still
    // clears the errors, but it reports no progress.
    await(database_->remove(LocalTable::syncQueue));
    await(service()->processSyncQueue());
    EXPECT_TRUE(progress_.isEmpty());
    EXPECT_TRUE(service()->getSyncErrors().isEmpty());  // cleared by the online run
    // A run with nothing to send does not count as a synchronisation: the time stays that of the
    // first run, one minute behind the clock.
    EXPECT_EQ(service()->lastSyncAt(), firstRun);
}

TEST_F(SyncServiceTest, ARetryDropsRowsSentMeanwhileAndRecordsThoseThatFailAgain) {
    for (const char* path : {"/a/1", "/a/2", "/a/3"}) {
        server_.on("PUT", QString::fromLatin1(path), FakeReply::failure(503, u"Indisponible"_qs));
        queue(QString::fromLatin1(path), u"PUT"_qs);
    }
    await(service()->processSyncQueue());
    ASSERT_EQ(service()->getSyncErrors().size(), 3);
    // Kept in creation order, so indexes 0, 1 and 2 are /a/1, /a/2 and /a/3 in the checks below.
    const auto rows = queued();
    // Row 1 was removed meanwhile; row 2 now goes through; row 3 still fails.
    await(database_->remove(LocalTable::syncQueue, LocalCondition::idEquals(rows[0].first)));
    // Takes the place of the 503 set for this path above, so the retry of row 2 succeeds.
    server_.on("PUT", u"/a/2"_qs, FakeReply::envelope(QJsonObject()));
    server_.clearRequests();
    progress_.clear();

    connectivity_->setOnline(false);  // a retry does not look at the connection
    await(service()->retryFailed());

    // Two requests for three recorded errors: no call is made for the row that has left the queue,
    // and its error is dropped as well.
    EXPECT_EQ(server_.requests().size(), 2);
    EXPECT_EQ(queued(), (QList<QPair<qint64, QString>>{rows[2]}));
    const QList<SyncError> errors = service()->getSyncErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].id, rows[2].first);
    EXPECT_EQ(errors[0].endpoint, u"/a/3");
    // Unlike a replay, a retry reports no progress, even when it sends rows.
    EXPECT_TRUE(progress_.isEmpty());
}

TEST_F(SyncServiceTest, CountsCoverTheQueueAndBothCachesAndClearingKeepsTheQueue) {
    queue(u"/x"_qs, u"POST"_qs);
    queue(u"/y"_qs, u"POST"_qs);
    const QString at = LocalStamp::now(*clock_);
    for (LocalTable table : {LocalTable::cacheEquipements, LocalTable::cacheMaintenances}) {
        // The same ids go into both tables, which do not clash since each table has its own. That
        // makes 2 × 3 = 6 cached rows, and the two queued writes are not among them.
        for (qint64 id : {1, 2, 3}) {
            await(database_->insert(
                table, {{u"id"_qs, id}, {u"json_data"_qs, u"{}"_qs}, {u"updated_at"_qs, at}}));
        }
    }
    EXPECT_EQ(await(service()->getPendingCount()), 2);
    EXPECT_EQ(await(service()->getCachedCount()), 6);
    await(service()->clearCache());
    EXPECT_EQ(await(service()->getCachedCount()), 0);
    EXPECT_EQ(await(service()->getPendingCount()), 2);
}

TEST_F(SyncServiceTest, EachAuthorsRowsGoOnlyUnderThatAuthorsSession) {
    auto author = container_.read(writeAuthorProvider);
    author->set(u"7"_qs);
    queue(u"/tickets/1"_qs, u"PUT"_qs, body(R"({"statut":"ferme"})"));
    author->set(u"12"_qs);
    queue(u"/tickets/2"_qs, u"PUT"_qs, body(R"({"statut":"ouvert"})"));
    // A row from before authors were recorded belongs to nobody.
    await(database_->insert(LocalTable::syncQueue, {{u"endpoint"_qs, u"/tickets/3"_qs},
                                                    {u"method"_qs, u"DELETE"_qs},
                                                    {u"created_at"_qs, u"2025-03-07"_qs}}));

    // After each run, pending counts the rows the author in force could send and waiting counts
    // the others, including the row that has no author.
    struct Step {
        std::optional<QString> author;
        QStringList sent;
        int pending;
        int waiting;
    };
    // The steps share one queue of three rows, so their order matters. Signed out, all 3 wait; 12
    // sends its own and leaves 2; 7 sends its own and leaves 1, the row without an author, which
    // neither of them may send.
    const Step steps[] = {
        {std::nullopt, {}, 0, 3},  // signed out: nothing goes
        {u"12"_qs, {u"/tickets/2"_qs}, 0, 2},
        {u"7"_qs, {u"/tickets/1"_qs}, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.author.value_or(u"signed out"_qs).toStdString());
        author->set(step.author);
        server_.clearRequests();
        await(service()->processSyncQueue());
        QStringList sent;
        for (const RecordedRequest& got : server_.requests()) {
            sent.append(got.path);
        }
        EXPECT_EQ(sent, step.sent);
        EXPECT_EQ(await(service()->getPendingCount()), step.pending);
        EXPECT_EQ(await(service()->getWaitingForOthersCount()), step.waiting);
    }
}

TEST_F(SyncServiceTest, ASessionChangeDuringASlowReplayLeavesTheRestForItsAuthor) {
    auto author = container_.read(writeAuthorProvider);
    auto tokens = container_.read(tokenStorageProvider);
    auto gate = container_.read(sessionGateProvider);
    const auto signOut = [&] {
        gate->end();
        author->set(std::nullopt);
        (void)tokens->clear();
    };
    // The author and the token are in place before the session opens, so the session does not
    // begin with those of the previous person.
    const auto signIn = [&](const QString& id) {
        author->set(id);
        (void)tokens->writeAccessToken(u"token-of-"_qs + id);
        gate->begin();
    };
    struct Case {
        const char* name;
        // What happens while the second row is out.
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"7 signs out and 12 signs in",
         [&] {
             signOut();
             signIn(u"12"_qs);
         }},
        {"7 signs out",
         [&] {
             signOut();
         }},
        {"the author changes under the same session",
         [&] {
             // The gate is not touched here, so the change of author must be enough by itself to
             // stop the run.
             author->set(u"12"_qs);
             (void)tokens->writeAccessToken(u"token-of-12"_qs);
         }},
    };
    const QStringList paths = {u"/tickets/1"_qs, u"/tickets/2"_qs, u"/tickets/3"_qs,
                               u"/tickets/4"_qs};
    // Besides collecting the paths, this checks the token of each request: after the change
    // nothing may go out with 12's token, and the later replay must use 7's again.
    const auto sentPaths = [&] {
        QStringList sent;
        for (const RecordedRequest& got : server_.requests()) {
            sent.append(got.path);
            EXPECT_EQ(got.header("Authorization"), QByteArray("Bearer token-of-7"))
                << got.path.toStdString();
        }
        return sent;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins as 7 with an empty queue, which the last check of the previous case has
        // confirmed.
        signIn(u"7"_qs);
        for (const QString& path : paths) {
            queue(path, u"PUT"_qs, body(R"({"statut":"ferme"})"));
        }
        server_.clearRequests();
        server_.on("PUT", u"/tickets/*"_qs, FakeReply::envelope(QJsonObject()).after(50ms));
        // The handler runs when the server receives the second PUT, so the session changes after
        // that write has left and before its answer is back.
        server_.on("PUT", u"/tickets/2"_qs, [&](const RecordedRequest&) {
            c.meanwhile();
            return FakeReply::envelope(QJsonObject()).after(50ms);
        });

        await(service()->processSyncQueue());

        // Row 1 is finished and row 2 is already out when the author changes; rows 3 and 4 are
        // then held back, since sending them would put 7's writes under someone else.
        EXPECT_EQ(sentPaths(), (QStringList{u"/tickets/1"_qs, u"/tickets/2"_qs}));
        EXPECT_TRUE(service()->getSyncErrors().isEmpty());  // not failures: they wait
        // The second row was done on the server: it is not sent again.
        QStringList left;
        for (const auto& row : queued()) {
            left.append(row.second);
        }
        EXPECT_EQ(left, (QStringList{u"/tickets/3"_qs, u"/tickets/4"_qs}));
        // Two rows remain, but the author in force is now 12 or nobody, so neither row counts as
        // pending.
        EXPECT_EQ(await(service()->getPendingCount()), 0);

        // Under 7 again, the rest go with 7's token.
        server_.clearRequests();
        signIn(u"7"_qs);
        // Replaces the handler that changes the session, which would otherwise run again if row 2
        // were sent a second time.
        server_.on("PUT", u"/tickets/2"_qs, FakeReply::envelope(QJsonObject()));
        await(service()->processSyncQueue());
        EXPECT_EQ(sentPaths(), (QStringList{u"/tickets/3"_qs, u"/tickets/4"_qs}));
        EXPECT_TRUE(queued().isEmpty());
    }
}

}  // namespace
