/*
 * Checks when a ticker runs, which takes a visible subscriber in a window that is shown, active
 * and not minimised. The tests subscribe a child of a local window, bring that window to the
 * front, then take one condition away. isRunning() is read straight after each change, so the
 * ticker has to react within the call that hides, minimises, deactivates or deletes.
 */
#include "shared/components/animation_ticker.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A fatal assertion needs a void function and leaves only this helper: after a failed wait the
// calling test still goes on to its own checks.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(AnimationTicker, RunsOnlyWhileASubscriberCanBeSeen) {
    AnimationTicker ticker;
    QWidget window;
    window.resize(200, 100);
    auto* decoration = new QWidget(&window);
    int frames = 0;
    ticker.subscribe(decoration, [&](qint64) { ++frames; });
    EXPECT_FALSE(ticker.isRunning()) << "nothing is shown yet";

    showActive(window);
    EXPECT_TRUE(ticker.isRunning());
    QTest::qWait(150);
    EXPECT_GT(frames, 1);

    decoration->hide();
    EXPECT_FALSE(ticker.isRunning());
    // The count is taken once the ticker has stopped, so a single late frame within the next 120
    // ms breaks the equality.
    const int stopped = frames;
    QTest::qWait(120);
    EXPECT_EQ(frames, stopped);

    decoration->show();
    EXPECT_TRUE(ticker.isRunning());
    window.hide();
    EXPECT_FALSE(ticker.isRunning());
}

TEST(AnimationTicker, StopsWhileTheWindowIsMinimisedOrInactive) {
    AnimationTicker ticker;
    QWidget window;
    auto* decoration = new QWidget(&window);
    ticker.subscribe(decoration, [](qint64) {});
    showActive(window);
    ASSERT_TRUE(ticker.isRunning());

    window.showMinimized();
    EXPECT_FALSE(ticker.isRunning());
    window.showNormal();
    showActive(window);
    EXPECT_TRUE(ticker.isRunning());

    QApplication::setActiveWindow(nullptr);
    EXPECT_FALSE(ticker.isRunning());
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(ticker.isRunning());
}

TEST(AnimationTicker, ForgetsADestroyedSubscriberAndStops) {
    AnimationTicker ticker;
    QWidget window;
    auto* decoration = new QWidget(&window);
    ticker.subscribe(decoration, [](qint64) {});
    showActive(window);
    ASSERT_TRUE(ticker.isRunning());
    delete decoration;
    EXPECT_FALSE(ticker.isRunning());
    // The widget is already deleted, so the pointer serves only as a key to look up.
    EXPECT_FALSE(ticker.isSubscribed(decoration));
}

}  // namespace
