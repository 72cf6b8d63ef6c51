/*
 * Checks the regional heatmap, first its static functions for score, intensity, colour and column
 * count on plain values, then the widget itself with mouse clicks and repaints. The tests that
 * click or count painted cards set the regions, show the widget and wait until it is exposed
 * before they read any geometry, because the column count follows the width of the viewport.
 */
#include "features/dashboard/presentation/widgets/regional_heatmap.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts go in the order equipment, repairs, tickets: region(1, 6, 0, 2) has 6 equipments, no
// repair and 2 open tickets.
RegionStats region(qint64 id, qint64 equipment, qint64 repairs, qint64 tickets) {
    return {.id = id,
            .region = QStringLiteral("Région %1").arg(id),
            .code = QStringLiteral("R%1").arg(id),
            .totalEquipements = equipment,
            .maintenancesEnCours = repairs,
            .ticketsOuverts = tickets};
}

const QColor kCool(0x81C784);
const QColor kHot(0xE53935);

TEST(RegionalHeatmap, IntensityIsTheScoreOverTheBusiestRegionAndColourFollowsIt) {
    struct Case {
        const char* name;
        QList<RegionStats> regions;
        QList<double> intensities;
    };
    const Case cases[] = {
        {"one busy region is the hottest", {region(1, 1, 0, 0)}, {1.0}},
        {"one region with nothing is cool", {region(1, 0, 0, 0)}, {0.0}},
        {"all zero: every region cool", {region(1, 0, 0, 0), region(2, 0, 0, 0)}, {0.0, 0.0}},
        // scores (6 + 3 × 2) ÷ 6 = 2 and 6 ÷ 6 = 1
        {"half the busiest score", {region(1, 6, 0, 2), region(2, 6, 0, 0)}, {1.0, 0.5}},
        {"same counts, same intensity", {region(1, 3, 1, 1), region(2, 3, 1, 1)}, {1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegionalHeatmap::intensities(c.regions), c.intensities);
    }
    // With 6 equipments the 2 tickets alone give (6 + 3 × 2) ÷ 6 = 2, so the 3 repairs must add 6
    // more, two apiece, to reach 18 ÷ 6 = 3.
    EXPECT_DOUBLE_EQ(RegionalHeatmap::compositeScore(region(1, 6, 3, 2)), 3.0);
    EXPECT_EQ(RegionalHeatmap::colourAt(0), kCool);
    EXPECT_EQ(RegionalHeatmap::colourAt(1), kHot);
    // Values outside 0 to 1 are clamped to the end colours.
    EXPECT_EQ(RegionalHeatmap::colourAt(-3), kCool);
    EXPECT_EQ(RegionalHeatmap::colourAt(7), kHot);
    const QColor half = RegionalHeatmap::colourAt(0.5);
    // Channels are mixed one by one and rounded to the nearest: blue lies between 132 and 53, so
    // 92.5 becomes 93.
    EXPECT_EQ(half, QColor((0x81 + 0xE5 + 1) / 2, (0xC7 + 0x39) / 2, (0x84 + 0x35 + 1) / 2));
}

TEST(RegionalHeatmap, ColumnsFitCardsOfAtMost170Pixels) {
    // The limits include an 8 pixel gap between cards: two columns reach 2 × 170 + 8 = 348, and
    // 349 needs a third.
    const std::pair<int, int> cases[] = {{170, 1}, {171, 2}, {348, 2}, {349, 3}, {800, 5}};
    for (const auto& [width, columns] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(RegionalHeatmap::columnsFor(width), columns);
    }
}

TEST(RegionalHeatmap, AClickReportsItsRegionUnlessTheIdIsZeroOrBelow) {
    RegionalHeatmap map;
    map.resize(700, 320);
    QList<RegionStats> regions = {region(4, 10, 1, 1), region(0, 5, 0, 0), region(-2, 1, 0, 0)};
    regions[0].region = QStringLiteral("Abidjan 1");
    map.setRegions(regions);
    QList<std::pair<qint64, QString>> reported;
    map.setOnRegion([&](qint64 id, const QString& name) { reported.append({id, name}); });
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    QWidget* viewport = map.grid()->viewport();
    for (int index = 0; index < 3; ++index) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, map.cardRect(index).center());
    }
    // A click away from the three cards; the single report expected below shows that blank space
    // reports nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 2, 300));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], std::make_pair(qint64(4), QStringLiteral("Abidjan 1")));
}

TEST(RegionalHeatmap, OnlyTheCardsInSightArePainted) {
    RegionalHeatmap map;
    map.resize(720, 320);
    QList<RegionStats> regions;
    for (int id = 1; id <= 200; ++id) {
        regions.append(region(id, id, id % 7, id % 3));
    }
    map.setRegions(regions);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    // repaint() paints before it returns, so paintedCards() can be read on the next line.
    map.grid()->viewport()->repaint();
    const int columns = RegionalHeatmap::columnsFor(map.grid()->viewport()->width());
    ASSERT_FALSE(map.paintedCards().isEmpty());
    EXPECT_EQ(map.paintedCards().first(), 0);
    EXPECT_LE(map.paintedCards().size(), 3 * columns);

    QScrollBar* bar = map.grid()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    map.grid()->viewport()->repaint();
    // Ids start at 1 but cards are counted from 0, so the last of 200 is 199.
    EXPECT_EQ(map.paintedCards().last(), 199);
    EXPECT_LE(map.paintedCards().size(), 3 * columns);
}

TEST(RegionalHeatmap, WithoutRegionsItSaysSo) {
    RegionalHeatmap map;
    map.setRegions({});
    EXPECT_EQ(map.emptyText(), QStringLiteral("Aucune donnée régionale"));
    // The map is never shown here, so isVisibleTo() is asked whether the grid would appear with
    // it.
    EXPECT_FALSE(map.grid()->isVisibleTo(&map));
}

}  // namespace
