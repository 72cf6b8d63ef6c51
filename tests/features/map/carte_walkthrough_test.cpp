// The map as a person uses it in the whole application: the page the route builds over the
// seeded fake server, a type filter, a refresh, then a marker's sheet and its way to the place,
// handed to the desktop through the container.
#include "features/map/presentation/carte_page.h"
#include "shared/components/map/map_view.h"
#include "shared/components/modal_overlay.h"
#include "support/app_walkthrough.h"

#include <QPushButton>

namespace {

class CarteWalkthroughTest : public AppWalkthrough {};

TEST_F(CarteWalkthroughTest, FiltersRefreshesAndOpensAPointsWayThroughTheDesktop) {
    start();
    auto* page = go<CartePage>(QStringLiteral("/carte"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->body() == CartePage::Body::map && !page->shownPoints().isEmpty(); },
        10000));

    // The equipment alone.
    Walk::click(page->findChild<QPushButton*>(QStringLiteral("filter_equipement")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const CartePoint& p : page->shownPoints()) {
                if (p.type != QStringLiteral("equipement")) {
                    return false;
                }
            }
            return !page->shownPoints().isEmpty();
        },
        5000));

    // A refresh asks the server again.
    const qsizetype before = sent("GET", QStringLiteral("/carte/equipements"));
    Walk::click(page->findChild<QWidget*>(QStringLiteral("refresh")));
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/carte/equipements"), before + 1));

    // A marker: the first click selects it, the second opens its sheet.
    CartePoint point;
    for (const CartePoint& p : page->shownPoints()) {
        if (p.hasPosition) {
            point = p;
            break;
        }
    }
    ASSERT_GT(point.id, 0);
    MapView* map = page->mapView();
    const QPoint at = map->camera().toScreen({point.latitude, point.longitude}).toPoint();
    ASSERT_TRUE(map->rect().contains(at));
    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->selectedPoint().has_value(); }, 5000));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->sheet() && page->sheet()->isVisible(); }, 5000));

    // Its way there: a web map at its position, opened by the desktop.
    Walk::click(page->sheet()->findChild<QPushButton*>(QStringLiteral("navigate")));
    ASSERT_EQ(desktop().openedUrls.size(), 1);
    EXPECT_EQ(desktop().openedUrls[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(desktop().openedUrls[0].path(), QStringLiteral("/maps"));
}

}  // namespace
