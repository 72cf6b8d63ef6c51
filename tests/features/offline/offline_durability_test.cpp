#include "core/database/local_database.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/test_certificates.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/types.h>
#include <csignal>

namespace {

// Queued writes and a replay in a real second process, killed with SIGKILL at chosen moments:
// what the user was told is queued must still be there after the restart, and what the server
// acknowledged must not be sent again.
class OfflineDurabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TestCertificates::instance().isValid());
        bundle_ = dir_.filePath(u"bundle.pem"_qs);
        QFile file(bundle_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TestCertificates::instance().bundlePem());
    }

    QString database() const { return dir_.filePath(u"data/korvane_local.db"_qs); }

    // Starts the child and lets `onLine` see each line it prints; waits for its end. Answers
    // whether it ended on its own (rather than killed).
    bool run(QProcess& child, const QStringList& arguments,
             const std::function<void(const QByteArray&)>& onLine = {}) {
        const QString program = QCoreApplication::applicationDirPath() + u"/offline_queue_child"_qs;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (server_) {
            env.insert(u"KORVANE_API_BASE_URL"_qs, server_->baseUrl().toString());
            env.insert(u"KORVANE_API_CA_BUNDLE"_qs, bundle_);
        }
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, [&child, onLine] {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                if (onLine) {
                    onLine(line);
                }
            }
        });
        child.start(program, arguments);
        EXPECT_TRUE(child.waitForStarted(5000)) << program.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
        return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }

    static void killHard(QProcess& child) {
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    }

    // The n of every queued row.
    QList<int> queuedWrites() {
        LocalDatabase db(database());
        QList<int> out;
        const QList<LocalRow> rows =
            await(db.query(LocalTable::syncQueue, {}, LocalOrder::idAscending));
        for (const LocalRow& row : rows) {
            const QJsonObject body =
                QJsonDocument::fromJson(row.value(u"data"_qs).toString().toUtf8()).object();
            out.append(body.value(u"n"_qs).toInt(-1));
        }
        return out;
    }

    QTemporaryDir dir_;
    QString bundle_;
    std::unique_ptr<FakeApiServer> server_;
};

TEST_F(OfflineDurabilityTest, AKilledProgramKeepsEveryWriteItAcknowledged) {
    QProcess child;
    QList<int> acknowledged;
    const bool ended =
        run(child, {u"queue"_qs, database(), u"500"_qs}, [&](const QByteArray& line) {
            if (line.startsWith("queued ")) {
                acknowledged.append(line.mid(7).toInt());
                if (acknowledged.size() == 40) {
                    killHard(child);
                }
            }
        });
    ASSERT_FALSE(ended);  // it was killed
    ASSERT_GE(acknowledged.size(), 40);

    const QList<int> queued = queuedWrites();
    const QSet<int> stored(queued.begin(), queued.end());
    EXPECT_EQ(stored.size(), queued.size());  // each write once
    for (int n : acknowledged) {
        EXPECT_TRUE(stored.contains(n)) << n;
    }
    // Only the write being acknowledged at the kill may be there unannounced.
    EXPECT_LE(queued.size(), acknowledged.size() + 1);
}

TEST_F(OfflineDurabilityTest, AReplayKilledMidwayLosesNothingAndRepeatsNothingAcknowledged) {
    constexpr int kWrites = 40;
    constexpr int kKillAt = 15;  // the 15th call reaches the server, its answer never the client
    {
        QProcess child;
        ASSERT_TRUE(run(child, {u"queue"_qs, database(), QString::number(kWrites)}));
    }
    server_ = std::make_unique<FakeApiServer>(TestCertificates::instance().trusted());
    ASSERT_TRUE(server_->listen());
    QProcess child;
    QMap<int, int> received;  // n → calls
    int calls = 0;
    server_->on("POST", u"/durabilite"_qs, [&](const RecordedRequest& request) {
        received[request.json.toObject().value(u"n"_qs).toInt(-1)] += 1;
        if (++calls == kKillAt) {
            killHard(child);
        }
        return FakeReply::envelope(QJsonObject());
    });
    ASSERT_FALSE(run(child, {u"replay"_qs, database()}));
    ASSERT_EQ(calls, kKillAt);

    // After the kill: each write is on the server once, or still queued, or (only the call in
    // flight, never acknowledged) both.
    const QList<int> queued = queuedWrites();
    const QSet<int> stillQueued(queued.begin(), queued.end());
    QSet<int> inFlight;
    for (int n = 0; n < kWrites; ++n) {
        SCOPED_TRACE(n);
        EXPECT_LE(received.value(n), 1);
        EXPECT_TRUE(received.value(n) == 1 || stillQueued.contains(n));
        if (received.value(n) == 1 && stillQueued.contains(n)) {
            inFlight.insert(n);
        }
    }
    EXPECT_LE(inFlight.size(), 1);

    // The next start replays the rest.
    QProcess again;
    ASSERT_TRUE(run(again, {u"replay"_qs, database()}));
    EXPECT_TRUE(queuedWrites().isEmpty());
    for (int n = 0; n < kWrites; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GE(received.value(n), 1);
        if (received.value(n) > 1) {
            EXPECT_TRUE(inFlight.contains(n));
            EXPECT_EQ(received.value(n), 2);
        }
    }
}

}  // namespace
