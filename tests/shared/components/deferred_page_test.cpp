#include "shared/components/deferred_page.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QCoro::Task<bool> answerLater(bool result) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(10);
    co_await timer;
    co_return result;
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
    EXPECT_EQ(page.content(), nullptr);
}

TEST(DeferredPage, ClosingThePageWhileLoadingBuildsNothing) {
    bool built = false;
    auto* page = new DeferredPage([] { return answerLater(true); },
                                  [&] {
                                      built = true;
                                      return new QLabel;
                                  });
    delete page;
    QTest::qWait(50);
    EXPECT_FALSE(built);
}

}  // namespace
