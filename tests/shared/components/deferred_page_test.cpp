/*
 * Checks a page that runs an asynchronous loader, shows a busy indicator meanwhile, and then
 * builds its content or shows an error. One loader suspends for 10 ms and the other finishes
 * without suspending, so a load that ends before the page is painted is covered too. The builders
 * record when or whether they ran, which is how the tests see a build that comes too early, or one
 * that comes after the page is gone.
 */
#include "shared/components/deferred_page.h"

#include "shared/components/busy_indicator.h"

#include <QApplication>
#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The timer and the copied result live in the coroutine's frame, so they last across the
// suspension. Awaiting the timer resumes on its timeout.
QCoro::Task<bool> answerLater(bool result) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(10);
    co_await timer;
    co_return result;
}

QCoro::Task<bool> loadedAlready() {
    co_return true;
}

// Counts the paints of every busy indicator.
class DeferredSpinnerPaints : public QObject {
  public:
    int count = 0;

  protected:
    // Installed on the application, the filter sees every widget's events before the widget does.
    // Returning false lets them go on, so the indicator still paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        count += event->type() == QEvent::Paint && qobject_cast<BusyIndicator*>(watched) ? 1 : 0;
        return false;
    }
};

// A loader with nothing to wait for still shows first: the page on screen paints its spinner, and
// the content is built in a later turn than the one that made the page.
TEST(DeferredPage, APageOnScreenDrawsItsLoaderBeforeItIsBuilt) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DeferredSpinnerPaints paints;
    QApplication::instance()->installEventFilter(&paints);
    // -1 means the builder has not run, which keeps that apart from 0, a build before any paint.
    int paintsWhenBuilt = -1;
    auto* page = new DeferredPage(loadedAlready, [&] {
        paintsWhenBuilt = paints.count;
        return new QLabel(QStringLiteral("Carte"));
    });
    page->setParent(&window);
    page->resize(window.size());
    page->show();
    EXPECT_EQ(page->phase(), DeferredPage::Phase::loading);
    EXPECT_EQ(paintsWhenBuilt, -1) << "built in the turn that made it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->phase() == DeferredPage::Phase::ready; }, 2000));
    QApplication::instance()->removeEventFilter(&paints);
    EXPECT_GT(paintsWhenBuilt, 0) << "built before its loader was drawn";
    ASSERT_NE(qobject_cast<QLabel*>(page->content()), nullptr);
    EXPECT_TRUE(page->content()->isVisible());
}

// Not on screen, nothing waits for a paint: the content comes in the next turn.
TEST(DeferredPage, APageOffScreenIsBuiltInTheNextTurn) {
    int builds = 0;
    DeferredPage page(loadedAlready, [&] {
        ++builds;
        return new QLabel;
    });
    EXPECT_EQ(builds, 0);
    // Delivers only the calls queued for this page, which stands for the next turn without running
    // an event loop. The build has to be one of those queued calls.
    QCoreApplication::sendPostedEvents(&page, QEvent::MetaCall);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(page.phase(), DeferredPage::Phase::ready);
}

TEST(DeferredPage, ShowsTheBuiltPageOnceLoaded) {
    int loads = 0;
    DeferredPage page(
        [&] {
            ++loads;
            return answerLater(true);
        },
        [] { return new QLabel(QStringLiteral("Carte")); });
    EXPECT_EQ(page.phase(), DeferredPage::Phase::loading);
    // The spy can be set up after construction because this loader needs at least one timer turn,
    // so the phase cannot have changed yet.
    QSignalSpy phase(&page, &DeferredPage::phaseChanged);
    ASSERT_TRUE(phase.wait(2000));
    EXPECT_EQ(page.phase(), DeferredPage::Phase::ready);
    ASSERT_NE(qobject_cast<QLabel*>(page.content()), nullptr);
    EXPECT_EQ(loads, 1);
}

TEST(DeferredPage, AFailedLoadShowsTheModuleErrorWithoutRetry) {
    DeferredPage page([] { return answerLater(false); }, [] { return new QLabel; });
    QSignalSpy phase(&page, &DeferredPage::phaseChanged);
    ASSERT_TRUE(phase.wait(2000));
    EXPECT_EQ(page.phase(), DeferredPage::Phase::failed);
    auto* text = page.findChild<QLabel*>(QStringLiteral("deferredPageError"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Impossible de charger le module"));
    // The builder would have returned a label, so a null content shows that the failed load kept
    // it from being used.
    EXPECT_EQ(page.content(), nullptr);
}

TEST(DeferredPage, ClosingThePageWhileLoadingBuildsNothing) {
    bool built = false;
    auto* page = new DeferredPage([] { return answerLater(true); },
                                  [&] {
                                      built = true;
                                      return new QLabel;
                                  });
    // The loader is still suspended on its 10 ms timer here. The 50 ms wait lets that time run
    // out, so a build by a load that outlived its page would set the flag.
    delete page;
    QTest::qWait(50);
    EXPECT_FALSE(built);

    // Closed in the turn that made it, its loader already done.
    page = new DeferredPage(loadedAlready, [&] {
        built = true;
        return new QLabel;
    });
    delete page;
    QTest::qWait(50);
    EXPECT_FALSE(built);
}

}  // namespace
