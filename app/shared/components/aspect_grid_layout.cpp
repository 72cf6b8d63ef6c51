/*
 * Places items row by row in equal cells, with the column count and the cell height derived from
 * the width. arrange() holds the arithmetic for both passes: heightForWidth() only measures with
 * it and setGeometry() places the items, so the announced height and the grid agree.
 */
#include "shared/components/aspect_grid_layout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

AspectGridLayout::AspectGridLayout(ColumnRule columns, double aspect, int spacing, QWidget* parent)
    : QLayout(parent), columns_(std::move(columns)), aspect_(aspect), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

AspectGridLayout::~AspectGridLayout() {
    // takeAt(0) returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

int AspectGridLayout::columnsFor(int width) const {
    // At least one column, even when the rule is empty or returns 0, because arrange() divides by
    // this count.
    return std::max(1, columns_ ? columns_(width) : 1);
}

void AspectGridLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* AspectGridLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

int AspectGridLayout::arrange(const QRect& rect, bool apply) const {
    const int n = static_cast<int>(items_.size());
    if (n == 0 || rect.width() <= 0) {
        return 0;
    }
    const int columns = columnsFor(rect.width());
    // For example, 800 pixels, 3 columns and a spacing of 16 give (800 - 32) / 3 = 256.
    const double cellWidth =
        std::max(0.0, (rect.width() - (columns - 1) * spacing_) / static_cast<double>(columns));
    const int cellHeight = static_cast<int>(std::lround(cellWidth / aspect_));
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (n + columns - 1) / columns;
    if (apply) {
        for (int i = 0; i < n; ++i) {
            const int row = i / columns;
            const int column = i % columns;
            // Both edges are rounded from exact positions, so rounding errors do not add up: 100
            // pixels in 3 columns without spacing give widths of 33, 34 and 33.
            const int x = rect.x() + static_cast<int>(std::lround(column * (cellWidth + spacing_)));
            const int right =
                rect.x() +
                static_cast<int>(std::lround(column * (cellWidth + spacing_) + cellWidth));
            items_[i]->setGeometry(
                QRect(x, rect.y() + row * (cellHeight + spacing_), right - x, cellHeight));
        }
    }
    return rows * cellHeight + (rows - 1) * spacing_;
}

int AspectGridLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    return arrange(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

void AspectGridLayout::setGeometry(const QRect& rect) {
    // Comes first, because contentsRect() reads the rectangle stored here.
    QLayout::setGeometry(rect);
    arrange(contentsRect(), true);
}

QSize AspectGridLayout::sizeHint() const {
    const int width = 800;
    return {width, heightForWidth(width)};
}

QSize AspectGridLayout::minimumSize() const {
    return {0, 0};
}
