/*
 * Wraps items into lines, with one routine, arrange, serving both measuring and placing.
 * heightForWidth runs it without touching the items and setGeometry runs it to move them, so the
 * height asked for matches the lines drawn at the same width. Items that report themselves empty,
 * such as hidden widgets, take no room and no spacing.
 */
#include "shared/components/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent), hSpacing_(hSpacing), vSpacing_(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // The layout owns its items but not their widgets, which belong to their parent widget.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    return items_.takeAt(index);
}

void FlowLayout::clear() {
    while (QLayoutItem* item = takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater waits for the event loop, so hiding removes the widget from view at
            // once.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    invalidate();
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::sizeHint() const {
    // One line of everything; the parent asks heightForWidth once it knows the width.
    int width = 0;
    int height = 0;
    int visible = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize s = item->sizeHint();
        width += s.width();
        height = qMax(height, s.height());
        ++visible;
    }
    if (visible > 1) {
        width += hSpacing_ * (visible - 1);
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

// The largest single item sets the minimum, because in the narrowest case each item has a line of
// its own.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Works in two passes: items are first grouped into lines, then each line is measured and, when
// `apply` is set, placed. Returns the height used, margins included.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    QList<QList<Placed>> lines(1);
    int lineWidth = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // An item wider than the area is narrowed to it, and its height is then asked again for
        // that width.
        QSize s = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        if (item->hasHeightForWidth()) {
            s.setHeight(item->heightForWidth(s.width()));
        }
        const int needed = lines.last().isEmpty() ? s.width() : lineWidth + hSpacing_ + s.width();
        // With an area of 100 and a spacing of 8, widths 40 and 40 need 88 and share a line; a
        // third of 30 would need 126 and wraps. An empty line accepts its first item without this
        // test, so no blank line is made.
        if (!lines.last().isEmpty() && needed > area.width()) {
            lines.append(QList<Placed>());
            lineWidth = s.width();
        } else {
            lineWidth = needed;
        }
        lines.last().append({item, s});
    }

    int y = area.y();
    bool firstLine = true;
    for (const QList<Placed>& line : lines) {
        if (line.isEmpty()) {
            continue;
        }
        if (!firstLine) {
            y += vSpacing_;
        }
        firstLine = false;
        int height = 0;
        int width = 0;
        for (const Placed& p : line) {
            height = qMax(height, p.size.height());
            width += p.size.width();
        }
        width += hSpacing_ * (static_cast<int>(line.size()) - 1);
        if (apply) {
            int x = area.x();
            if (lineAlignment_ & Qt::AlignHCenter) {
                x += (area.width() - width) / 2;
            } else if (lineAlignment_ & Qt::AlignRight) {
                x += area.width() - width;
            }
            for (const Placed& p : line) {
                const int top = y + (height - p.size.height()) / 2;
                p.item->setGeometry(QRect(QPoint(x, top), p.size));
                x += p.size.width() + hSpacing_;
            }
        }
        y += height;
    }
    const QMargins m = contentsMargins();
    // y started below the top margin, so the difference from rect.y() already includes it and only
    // the bottom margin is added.
    return y - rect.y() + m.bottom();
}
