// The home screen as a person gets it after signing in to the whole application: the page the
// route builds, its failed first load retried, then a region's drill-down opened and closed.
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/dashboard/presentation/widgets/regional_heatmap.h"
#include "shared/components/app_error_widget.h"
#include "shared/components/modal_overlay.h"
#include "support/app_walkthrough.h"

#include <QAbstractScrollArea>
#include <QPushButton>

namespace {

class DashboardWalkthroughTest : public AppWalkthrough {};

TEST_F(DashboardWalkthroughTest, AFailedLoadIsRetriedAndARegionOpensItsDrillDown) {
    server().enqueue("GET", QStringLiteral("/dashboard"),
                     FakeReply::failure(500, QStringLiteral("Base indisponible")));
    start();
    ASSERT_TRUE(reached(QStringLiteral("/dashboard")));
    auto* page = shown<DashboardPage>();
    ASSERT_NE(page, nullptr);

    // The refused first load, then "Réessayer".
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->screen() == DashboardPage::Screen::error; }, 5000));
    ASSERT_NE(page->errorView(), nullptr);
    Walk::click(page->errorView()->retryButton());
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/dashboard"), 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->isComplete(); }, 10000));
    ASSERT_EQ(page->screen(), DashboardPage::Screen::content);

    // A region's card: its drill-down over the window, with its detail asked for.
    RegionalHeatmap* heatmap = page->heatmap();
    ASSERT_NE(heatmap, nullptr);
    int index = -1;
    for (int i = 0; i < heatmap->regions().size() && index < 0; ++i) {
        if (heatmap->regions()[i].id > 0) {
            index = i;
        }
    }
    ASSERT_GE(index, 0);
    const qint64 id = heatmap->regions()[index].id;
    Walk::reveal(heatmap);
    QWidget* cards = heatmap->grid()->viewport();
    QTest::mouseClick(cards, Qt::LeftButton, {}, heatmap->cardRect(index).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->drillDown() != nullptr; }, 5000));
    const QPointer<ModalOverlay> overlay = page->drillDown();
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/dashboard/regional/%1").arg(id)));

    // Escape closes it.
    QTest::keyClick(overlay->focusWidget() ? overlay->focusWidget() : overlay.data(),
                    Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.isNull() || !overlay->isVisible(); }, 5000));
}

}  // namespace
