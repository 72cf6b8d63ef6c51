/*
 * Checks how the grid turns a width into columns, cell sizes and a total height, from a column
 * rule, a width-to-height ratio and a gap.
 */
#include "shared/components/aspect_grid_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

int threeOrTwo(int width) {
    return width > 600 ? 3 : 2;
}

TEST(AspectGridLayout, CellsTakeTheColumnsWidthAndTheirRatiosHeight) {
    QWidget host;
    auto* grid = new AspectGridLayout(&threeOrTwo, 2.0, 10, &host);
    QList<QWidget*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.append(new QWidget(&host));
        grid->addWidget(cells.last());
    }
    // 3 columns of 200 at 620 pixels: two rows of 100.
    EXPECT_EQ(grid->heightForWidth(620), 210);
    host.resize(620, 210);
    // The host is never shown, so the layout is run by hand before geometries are read.
    grid->activate();
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(cells[2]->geometry(), QRect(420, 0, 200, 100));
    EXPECT_EQ(cells[3]->geometry(), QRect(0, 110, 200, 100));
    // 2 columns of 245 at 500 pixels: three rows.
    EXPECT_EQ(grid->columnsFor(500), 2);
    // (500 - 10) / 2 is 245 wide and 245 / 2.0 is 122.5, expected as 123.
    EXPECT_EQ(grid->heightForWidth(500), 3 * 123 + 2 * 10);
}

TEST(AspectGridLayout, AnEmptyGridTakesNoHeight) {
    QWidget host;
    auto* grid = new AspectGridLayout(&threeOrTwo, 1.5, 12, &host);
    EXPECT_EQ(grid->heightForWidth(900), 0);
    EXPECT_EQ(grid->columnsFor(900), 3);
}

}  // namespace
