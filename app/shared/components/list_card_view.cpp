/*
 * Lays the model's rows out as a grid of equal cards and handles scrolling, hover, press and
 * keyboard movement over it. Places are computed, not stored: `cardRect` turns a row into a
 * rectangle through `columns_`, and `indexAt` does the reverse. A model change goes through
 * `relayout` and a new width through `resizeEvent`; both refresh `columns_` and the scroll range.
 * Painting walks the rows given by `shownRows` and hands each to the delegate, while the input
 * handlers change the hover, press and focus state and repaint just the cards concerned.
 */
#include "shared/components/list_card_view.h"

#include "shared/components/list_card_delegate.h"
#include "shared/components/list_model_base.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

ListCardView::ListCardView(ListModelBase* model, QWidget* parent)
    : QAbstractItemView(parent), model_(model) {
    setObjectName(QStringLiteral("listCards"));
    setModel(model);
    delegate_ = new ListCardDelegate(this);
    setItemDelegate(delegate_);
    // Ticked items are kept by the model (`toggleSelected`), so Qt's own selection stays out of
    // the way.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setTabKeyNavigation(false);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);

    connect(model_, &ListModelBase::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(model_, &ListModelBase::avatarLoaded, this, &ListCardView::repaintAvatar);
    // The range has to be recomputed for the new items before the bar goes back to its start.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        relayout();
        verticalScrollBar()->setValue(0);  // another page of items starts at its top
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { relayout(); });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(model_, signal, this, [this] { relayout(); });
    }
}

// n cards need n widths but only n - 1 gaps, so one gap is added to the room before dividing by
// width plus gap. At 1000 pixels and a minimum of 300: (968 + 16) / 316 gives 3. A viewport too
// narrow for one card still gets one column.
int ListCardView::columnsFor(int viewportWidth, int minCardWidth) {
    const int room = viewportWidth - 2 * kMargin;
    return qMax(1, (room + kGap) / (qMax(1, minCardWidth) + kGap));
}

// The cards share the whole room, so they are usually wider than the minimum: 1000 pixels in 3
// columns give 936 / 3 = 312. Pixels left over by the division stay at the right.
int ListCardView::cardWidth() const {
    const int room = viewport()->width() - 2 * kMargin - kGap * (columns_ - 1);
    return qMax(1, room / columns_);
}

QRect ListCardView::cardRect(int row) const {
    const int height = model_->cardInfo().height;
    const int width = cardWidth();
    const int column = row % columns_;
    const int line = row / columns_;
    return {kMargin + column * (width + kGap), kMargin + line * (height + kGap), width, height};
}

int ListCardView::contentHeight() const {
    return contentHeightFor(viewport()->width());
}

// Works from the width passed in, not from `columns_`, so it can answer for a width not laid out
// yet. Lines are rounded up: 7 cards in 3 columns take 3 lines, 32 + 360 + 32 = 424 pixels at a
// height of 120. An empty list needs 0, without margins.
int ListCardView::contentHeightFor(int viewportWidth) const {
    const int count = model_->size();
    if (count == 0) {
        return 0;
    }
    const int columns = columnsFor(viewportWidth, model_->cardInfo().minWidth);
    const int lines = (count + columns - 1) / columns;
    return 2 * kMargin + lines * model_->cardInfo().height + (lines - 1) * kGap;
}

int ListCardView::verticalOffset() const {
    return verticalScrollBar()->value();
}

QRect ListCardView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= model_->size()) {
        return {};
    }
    return cardRect(index.row()).translated(0, -verticalOffset());
}

QModelIndex ListCardView::indexAt(const QPoint& point) const {
    const int height = model_->cardInfo().height;
    const int width = cardWidth();
    const int x = point.x() - kMargin;
    const int y = point.y() + verticalOffset() - kMargin;
    if (x < 0 || y < 0) {
        return {};
    }
    const int column = x / (width + kGap);
    const int line = y / (height + kGap);
    // A remainder past the card's size lies in a gap: with cards 312 wide, x = 320 of a 328 step
    // hits nothing. The column test rules out the space right of the last card.
    if (column >= columns_ || x % (width + kGap) >= width || y % (height + kGap) >= height) {
        return {};
    }
    const int row = line * columns_ + column;
    return row < model_->size() ? model_->index(row, 0) : QModelIndex();
}

void ListCardView::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid()) {
        return;
    }
    const QRect card = cardRect(index.row());
    const int top = verticalOffset();
    const int shown = viewport()->height();
    // Scrolls as little as it can, whatever the hint. The top edge is tested first, so a card
    // taller than the viewport shows its beginning.
    if (card.top() - kMargin < top) {
        verticalScrollBar()->setValue(card.top() - kMargin);
    } else if (card.bottom() + kMargin > top + shown) {
        // `bottom()` is the card's last pixel, not the one after it, hence the + 1.
        verticalScrollBar()->setValue(card.bottom() + kMargin - shown + 1);
    }
}

QModelIndex ListCardView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = model_->size();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return model_->index(0, 0);
    }
    const int row = current.row();
    const int line = model_->cardInfo().height + kGap;
    // As many whole lines as fit, at least one, counted in cards so that a page step keeps the
    // column until it is clamped.
    const int page = qMax(1, viewport()->height() / line) * columns_;
    int next = row;
    switch (action) {
        case MoveUp:
            next = row - columns_ >= 0 ? row - columns_ : row;
            break;
        case MoveDown:
            // Stays put when no card lies straight below: of 7 cards in 3 columns, row 5 would
            // need row 8. Left and right, by contrast, run on into the neighbouring line.
            next = row + columns_ < count ? row + columns_ : row;
            break;
        case MoveLeft:
        case MovePrevious:
            next = row - 1;
            break;
        case MoveRight:
        case MoveNext:
            next = row + 1;
            break;
        case MoveHome:
            next = 0;
            break;
        case MoveEnd:
            next = count - 1;
            break;
        case MovePageUp:
            next = row - page;
            break;
        case MovePageDown:
            next = row + page;
            break;
    }
    return model_->index(qBound(0, next, count - 1), 0);
}

void ListCardView::updateGeometries() {
    const int shown = viewport()->height();
    verticalScrollBar()->setRange(0, qMax(0, contentHeight() - shown));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(model_->cardInfo().height / 3);
    QAbstractItemView::updateGeometries();
}

// After a model change a row number may stand for another item, so hover and press are dropped;
// hover returns with the next pointer move.
void ListCardView::relayout() {
    columns_ = columnsFor(viewport()->width(), model_->cardInfo().minWidth);
    hoveredRow_ = -1;
    pressedRow_ = -1;
    updateGeometries();
    viewport()->update();
}

// First and last row, both included, in whole lines. The last line may lie just out of sight,
// which costs callers only a needless check. For an empty model last is -1, so their loops do not
// run.
QPair<int, int> ListCardView::shownRows() const {
    const int line = model_->cardInfo().height + kGap;
    const int top = verticalOffset() - kMargin;
    const int first = qMax(0, top / line) * columns_;
    const int last =
        qMin(model_->size() - 1, ((top + viewport()->height()) / line + 1) * columns_ - 1);
    return {first, last};
}

void ListCardView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const auto [first, last] = shownRows();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row, 0);
        option.rect = visualRect(index);
        if (option.rect.intersects(event->rect())) {
            delegate_->paint(&painter, option, index);
        }
    }
}

// The items are the same as before, so unlike `relayout` this keeps the hovered and pressed rows.
void ListCardView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    const int columns = columnsFor(viewport()->width(), model_->cardInfo().minWidth);
    columns_ = columns;
    updateGeometries();
    viewport()->update();
}

bool ListCardView::event(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        viewport()->update();
    }
    return QAbstractItemView::event(event);
}

bool ListCardView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave) {
        // This point is outside the viewport, so `updateHover` finds no card and clears the hover
        // and the cursor.
        updateHover({-1, -1});
    }
    return QAbstractItemView::viewportEvent(event);
}

ListZone ListCardView::zoneAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        return {};
    }
    return delegate_->zoneAt(visualRect(index), index.row(), pos);
}

void ListCardView::updateHover(const QPoint& pos) {
    const QModelIndex index = viewport()->rect().contains(pos) ? indexAt(pos) : QModelIndex();
    const int row = index.isValid() ? index.row() : -1;
    const ListZone zone = row >= 0 ? zoneAt(pos) : ListZone{};
    // Kept even when row and zone stay the same, since the delegate can read it through
    // `hoverPos`.
    hoverPos_ = pos;
    if (row != hoveredRow_) {
        updateCard(hoveredRow_);
        hoveredRow_ = row;
        updateCard(row);
    } else if (!zone.sameAs(hoveredZone_)) {
        updateCard(row);
    }
    hoveredZone_ = zone;
    // The hand shows over a clickable zone, or over the card's body if the model opens items. A
    // zone that cannot be clicked keeps the plain cursor even on a card that opens.
    const bool pointing =
        zone.isClickable() || (row >= 0 && zone.kind == ListZone::Kind::none && model_->opens());
    if (pointing) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

// Row -1 is accepted and ignored, so callers can pass the row of an invalid index or a cleared
// state.
void ListCardView::updateCard(int row) {
    if (row >= 0 && row < model_->size()) {
        // With the room its lift takes under it.
        viewport()->update(visualRect(model_->index(row, 0)).adjusted(-1, -1, 1, 4));
    }
}

void ListCardView::mouseMoveEvent(QMouseEvent* event) {
    QAbstractItemView::mouseMoveEvent(event);
    updateHover(event->position().toPoint());
}

void ListCardView::mousePressEvent(QMouseEvent* event) {
    keyboardFocus_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a press on the card's body gives the whole card its pressed look; one on a check box,
    // switch or button does not.
    if (event->button() == Qt::LeftButton && index.isValid() &&
        zoneAt(event->position().toPoint()).kind == ListZone::Kind::none) {
        pressedRow_ = index.row();
        updateCard(pressedRow_);
    }
    QAbstractItemView::mousePressEvent(event);
}

void ListCardView::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = std::exchange(pressedRow_, -1);
    updateCard(pressed);
    QAbstractItemView::mouseReleaseEvent(event);
}

void ListCardView::keyPressEvent(QKeyEvent* event) {
    if (!keyboardFocus_) {
        keyboardFocus_ = true;
        // The first key after a click may not move the current card, so `currentChanged` cannot be
        // relied on to show the mark.
        updateCard(currentIndex().row());
    }
    const int row = currentIndex().row();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (row >= 0 && row < model_->size()) {
                model_->open(row);
                return;
            }
            break;
        case Qt::Key_Space:
            if (row >= 0 && model_->cardInfo().check) {
                model_->toggleSelected(row);
                return;
            }
            break;
        default:
            break;
    }
    QAbstractItemView::keyPressEvent(event);
}

void ListCardView::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractItemView::focusInEvent(event);
    updateCard(currentIndex().row());
}

void ListCardView::focusOutEvent(QFocusEvent* event) {
    QAbstractItemView::focusOutEvent(event);
    // `hasFocus` is false by now, so this repaint takes the current card's mark away.
    updateCard(currentIndex().row());
}

void ListCardView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base handler may scroll to the new card, so it runs before the repaint rectangles are
    // worked out.
    QAbstractItemView::currentChanged(current, previous);
    updateCard(previous.row());
    updateCard(current.row());
}

void ListCardView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>&) {
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        return;
    }
    // Only the part of the changed range that is in sight is repainted, so a change to a whole
    // long list stays cheap.
    const auto [first, last] = shownRows();
    for (int row = qMax(first, topLeft.row()); row <= qMin(last, bottomRight.row()); ++row) {
        updateCard(row);
    }
}

void ListCardView::repaintAvatar(const QString& key) {
    // Goes on after a match, since several cards can show the same picture.
    const auto [first, last] = shownRows();
    for (int row = first; row <= last; ++row) {
        const ListCard card = model_->card(row);
        if (card.avatar && card.avatar->key == key) {
            updateCard(row);
        }
    }
}
