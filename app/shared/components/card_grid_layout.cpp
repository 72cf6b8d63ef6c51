/*
 * Places items in index order, row by row, in columns of equal width. One routine, arrange(), both
 * measures and places: heightForWidth() runs it without applying and keeps the result for the last
 * width asked, while setGeometry() runs it to move the items. Changes to the items or the column
 * count go through invalidate(), which drops that kept height.
 */
#include "shared/components/card_grid_layout.h"

#include <QWidget>

CardGridLayout::CardGridLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

CardGridLayout::~CardGridLayout() {
    // The layout owns its items; takeAt() hands each one over and returns null once the list is
    // empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void CardGridLayout::setColumns(int columns) {
    if (columns == columns_) {
        return;
    }
    columns_ = qMax(1, columns);
    invalidate();
}

void CardGridLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* CardGridLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

void CardGridLayout::invalidate() {
    // No real width is -1, so the next heightForWidth() measures again; without this a changed
    // card would keep its old height.
    cachedWidth_ = -1;
    QLayout::invalidate();
}

int CardGridLayout::cellHeight(QLayoutItem* item, int width) const {
    if (item->hasHeightForWidth()) {
        return item->heightForWidth(width);
    }
    return item->sizeHint().height();
}

int CardGridLayout::heightForWidth(int width) const {
    if (width != cachedWidth_) {
        cachedHeight_ = arrange(QRect(0, 0, width, 0), false);
        cachedWidth_ = width;
    }
    return cachedHeight_;
}

void CardGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize CardGridLayout::sizeHint() const {
    int width = 0;
    for (const QLayoutItem* item : items_) {
        width = qMax(width, item->sizeHint().width());
    }
    width = width * columns_ + spacing_ * (columns_ - 1);
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return QSize(width, heightForWidth(width));
}

QSize CardGridLayout::minimumSize() const {
    int width = 0;
    for (const QLayoutItem* item : items_) {
        width = qMax(width, item->minimumSize().width());
    }
    const QMargins m = contentsMargins();
    // One column's widest minimum, whatever the column count, and no height: the real height
    // depends on the width and comes from heightForWidth().
    return QSize(width + m.left() + m.right(), 0);
}

int CardGridLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // The gaps come off before the division: 1000 wide with 3 columns and 16 spacing gives (1000 -
    // 32) / 3 = 322, and the 2 pixels over stay free at the right. At least 1, so a very narrow
    // area never yields a zero or negative width.
    const int column = qMax(1, (area.width() - spacing_ * (columns_ - 1)) / columns_);
    int y = area.y();
    for (qsizetype first = 0; first < items_.size(); first += columns_) {
        const qsizetype last = qMin(items_.size(), first + columns_);
        int rowHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            rowHeight = qMax(rowHeight, cellHeight(items_[i], column));
        }
        if (apply) {
            for (qsizetype i = first; i < last; ++i) {
                const int x = area.x() + static_cast<int>(i - first) * (column + spacing_);
                items_[i]->setGeometry(QRect(x, y, column, rowHeight));
            }
        }
        // Spacing goes between rows and not after the last: rows of 100 and 80 with 16 spacing
        // take 196.
        y += rowHeight + (last < items_.size() ? spacing_ : 0);
    }
    const QMargins m = contentsMargins();
    // y already includes the top margin, as it started from the inner area, so just the bottom one
    // is added.
    return y - rect.y() + m.bottom();
}
