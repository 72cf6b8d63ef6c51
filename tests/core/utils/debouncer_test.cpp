/*
 * Drives a debouncer with real timers and checks which of the queued actions runs, how late, and
 * that none runs once it is disposed or destroyed. The waits go through QTest::qWait and qWaitFor
 * because Qt timers fire only while events are processed.
 */
#include "core/utils/debouncer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Scaled down from 400 ms with calls 100 ms apart, keeping the same proportions.
constexpr auto kDelay = 240ms;
// Must stay well below kDelay, or an action would fire before the next call replaces it.
constexpr auto kGap = 60ms;

TEST(Debouncer, WaitsFourHundredMillisecondsByDefault) {
    EXPECT_EQ(Debouncer().delay(), 400ms);
}

TEST(Debouncer, OnlyTheLastActionOfABurstRunsOneDelayAfterTheLastCall) {
    Debouncer debouncer(kDelay);
    QStringList ran;
    QElapsedTimer sinceLastCall;
    qint64 ranAfter = -1;
    for (const char* name : {"1", "2", "3"}) {
        debouncer.run([&ran, &ranAfter, &sinceLastCall, name] {
            ran.append(QString::fromLatin1(name));
            ranAfter = sinceLastCall.elapsed();
        });
        // Restarted after each call, so the action measures from the third one: 240 ms expected,
        // 228 ms accepted.
        sinceLastCall.start();
        QTest::qWait(int(kGap.count()));
    }
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ran.isEmpty(); }, 2000));
    // One more full delay gives a leftover action from the burst time to show up.
    QTest::qWait(int(kDelay.count()));
    EXPECT_EQ(ran, QStringList{QStringLiteral("3")});
    // Coarse timers may fire up to 5% early.
    EXPECT_GE(ranAfter, kDelay.count() * 95 / 100);
    EXPECT_FALSE(debouncer.isPending());
}

TEST(Debouncer, NothingRunsAfterDisposeOrDestruction) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case c : {Case{"dispose", false}, Case{"destruction", true}}) {
        SCOPED_TRACE(c.name);
        auto debouncer = std::make_unique<Debouncer>(kDelay);
        int runs = 0;
        debouncer->run([&runs] { ++runs; });
        QTest::qWait(int(kGap.count()));
        debouncer->run([&runs] { ++runs; });
        if (c.destroy) {
            debouncer.reset();
        } else {
            debouncer->dispose();
            EXPECT_FALSE(debouncer->isPending());
        }
        // Two delays, 480 ms, are well past the moment either action would have fired.
        QTest::qWait(int(kDelay.count() * 2));
        EXPECT_EQ(runs, 0);
    }
}

TEST(Debouncer, AnActionMayStartTheNextDelay) {
    Debouncer debouncer(10ms);
    int runs = 0;
    // Captured by reference because the function passes itself on: runs 1 and 2 start another
    // delay, run 3 does not.
    std::function<void()> again = [&] {
        if (++runs < 3) {
            debouncer.run(again);
        }
    };
    debouncer.run(again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 3; }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(runs, 3);
}

}  // namespace
