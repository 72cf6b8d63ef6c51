/*
 * Shows a list model as a table whose columns are refitted whenever the model or the width
 * changes. Model signals lead to measureRows(), which keeps the widest value per uncut column;
 * layoutColumns() turns these into needs, has ListColumnFit share out the viewport's width and
 * applies the result to the header. Pointer, scroll and leave events all end in updateHover(),
 * which repaints just the rows whose look changed. Keyboard and focus events keep a flag that
 * decides whether the current row is marked. The frame is painted on the table itself, the rows on
 * its viewport.
 */
#include "shared/components/list_table_view.h"

#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_column_fit.h"
#include "shared/components/list_header.h"
#include "shared/components/list_model_base.h"
#include "shared/components/theme_colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

// The model must not be null: it is asked for its size and columns before the constructor ends. A
// model that already holds rows is measured and laid out here, without waiting for a signal.
ListTableView::ListTableView(ListModelBase* model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("listTable"));
    header_ = new ListHeader(this);
    setHorizontalHeader(header_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // This also connects Qt's own handlers to the model's signals. Slots run in the order they
    // were connected, so the view has taken in a reset or a row change before the handlers below
    // lay out the columns.
    setModel(model);
    delegate_ = new ListCellDelegate(this);
    setItemDelegate(delegate_);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held and the hover would not
    // follow the pointer.
    setMouseTracking(true);
    // Tab leaves the table for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    // The frame is painted by the table itself (rounded, on the surface); a 1-pixel line width
    // keeps the header and rows inside its outline.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(false);
    // The rows' area fills itself with the surface (a plain rectangle), so that repainting rows
    // never repaints the rounded frame under them.
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    applySurface();
    // Scrolling is per pixel, so a step is counted in pixels: 56 / 2 = 28, half a row of the
    // default height.
    verticalScrollBar()->setSingleStep(kRowHeight / 2);

    connect(model_, &ListModelBase::selectionChanged, this, [this] {
        viewport()->update();
        header_->viewport()->update();
    });
    connect(model_, &ListModelBase::avatarLoaded, this, &ListTableView::repaintAvatar);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // Another page of items starts at its top.
        scrollToTop();
        // The old row number means nothing for the new items; -1 stands for no hovered row.
        hoveredRow_ = -1;
        // An empty list no longer matches the number of columns, so measureRows() starts again
        // from zeros and columns may become narrower.
        widest_.clear();
        measureRows(0, model_->size() - 1);
        layoutColumns();
        header_->viewport()->update();
        updateGeometry();
    });
    // Both signals have the same signature, so one handler serves them and the captured pointer
    // tells which one fired. Inserted rows are measured; after a removal the widths found so far
    // stay. Either way the height hint depends on the row count, hence updateGeometry().
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(model_, signal, this, [this, signal](const QModelIndex&, int first, int last) {
            if (signal == &QAbstractItemModel::rowsInserted) {
                measureRows(first, last);
            }
            layoutColumns();
            header_->viewport()->update();
            updateGeometry();
        });
    }
    // Scrolling moves the rows under a resting pointer without a mouse move, so the hover is
    // worked out again from the cursor's position on the screen.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (viewport()->underMouse()) {
            updateHover(viewport()->mapFromGlobal(QCursor::pos()));
        }
    });
    measureRows(0, model_->size() - 1);
    layoutColumns();
}

void ListTableView::setUniformRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    updateGeometry();
}

QSize ListTableView::sizeHint() const {
    // As tall as its rows: a short page ends the table under its last row.
    const int rows = qMin(model_->size(), 1000);
    // Ten rows of 56 pixels ask for 560 plus the header and both frame lines. The cap of 1000 rows
    // bounds the hint for long lists, and the lower limit leaves room for two default rows even
    // when the list is empty.
    const int height =
        2 * frameWidth() + ListHeader::kHeight + rows * verticalHeader()->defaultSectionSize();
    return {QTableView::sizeHint().width(), qMax(height, ListHeader::kHeight + 2 * kRowHeight)};
}

QRect ListTableView::rowRect(int row) const {
    // Callers may pass -1 or a row that has gone: they get an empty rectangle, which updateRow()
    // then ignores.
    if (row < 0 || row >= model_->size()) {
        return {};
    }
    return {0, rowViewportPosition(row), viewport()->width(), rowHeight(row)};
}

ListZone ListTableView::zoneAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        return {};
    }
    return delegate_->zoneAt(visualRect(index), index, pos);
}

void ListTableView::measureRows(int first, int last) {
    // The widest value of each column that is never cut, among these rows; a reset measures again
    // from nothing, other changes only widen.
    const QList<ListColumnInfo>& columns = model_->columns();
    // The sizes differ on the first call, after a reset has emptied the list, or when the number
    // of columns has changed; each time the widths start at 0.
    if (widest_.size() != columns.size()) {
        widest_ = QList<int>(columns.size(), 0);
    }
    // The range is clamped at both ends, so callers need not check it. An empty model gives last =
    // -1 and the loop over the rows does not run.
    last = qMin(last, model_->size() - 1);
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].whole) {
            continue;
        }
        for (int row = qMax(0, first); row <= last; ++row) {
            widest_[c] =
                qMax(widest_[c], ListCellDelegate::naturalWidth(columns[c], model_->cell(row, c)));
        }
    }
}

ListColumnNeed ListTableView::needOf(int column) const {
    const ListColumnInfo& info = model_->columns()[column];
    ListColumnNeed need{info.width.min, 0, info.width.stretch, info.width.priority};
    const int widest = column < widest_.size() ? widest_[column] : 0;
    // A column that may be cut, or has nothing measured yet, keeps its configured minimum and an
    // edgeLeast of 0.
    if (info.whole && widest > 0) {
        // The content with the room the cell keeps around it: half a gap each side, the row's
        // margin on the side of an edge.
        need.least = qMax(info.width.min, widest + ListCellDelegate::kCellGap);
        need.edgeLeast =
            qMax(info.width.min, widest + ListCellDelegate::kEdge + ListCellDelegate::kCellGap / 2);
    }
    return need;
}

void ListTableView::layoutColumns() {
    const QList<ListColumnInfo>& columns = model_->columns();
    const auto count = static_cast<int>(columns.size());
    if (count == 0) {
        return;
    }
    QList<ListColumnNeed> needs;
    needs.reserve(count);
    for (int c = 0; c < count; ++c) {
        needs.append(needOf(c));
    }
    const QList<int> widths = ListColumnFit::widths(needs, viewport()->width());
    for (int c = 0; c < count; ++c) {
        // The fit answers 0 for a column that has no room. Visibility is touched only where it
        // differs from the current state, and a hidden column gets no width.
        const bool hidden = widths[c] == 0;
        if (header_->isSectionHidden(c) != hidden) {
            setColumnHidden(c, hidden);
        }
        if (!hidden) {
            header_->resizeSection(c, widths[c]);
        }
    }
}

bool ListTableView::isColumnShown(int column) const {
    // The range is checked first, so the header is never asked about a section that the model does
    // not have.
    return column >= 0 && column < model_->columns().size() && !header_->isSectionHidden(column);
}

QStringList ListTableView::shownTitles() const {
    QStringList titles;
    const QList<ListColumnInfo>& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (isColumnShown(c)) {
            titles.append(columns[c].title);
        }
    }
    return titles;
}

void ListTableView::updateMask() {
    // Rows end inside the rounded outline: the viewport is cut to it at the bottom corners.
    const QRect frame = rect().adjusted(1, 1, -1, -1);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(frame), kRadius - 1, kRadius - 1);
    // The outline is built in the table's coordinates but a mask counts from the viewport's
    // corner, so it is shifted by the viewport's position. With the viewport at (1, 41), the
    // outline's corner (1, 1) becomes (0, -40): the upper curves lie above the viewport and only
    // the lower corners are cut.
    const QPoint offset = viewport()->mapTo(this, QPoint(0, 0));
    const QPolygon polygon = outline.translated(-offset).toFillPolygon().toPolygon();
    viewport()->setMask(QRegion(polygon).intersected(viewport()->rect()));
}

void ListTableView::applySurface() {
    const QColor surface = ThemeColors::of(this).surface;
    QPalette palette = viewport()->palette();
    // The palette is set only when the colour differs, so a style or palette event that leaves the
    // surface as it was changes nothing here.
    if (palette.color(QPalette::Base) != surface) {
        palette.setColor(QPalette::Base, surface);
        viewport()->setPalette(palette);
    }
}

void ListTableView::paintFrame() {
    const ColorScheme& scheme = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(scheme.outlineVariant, 1.0));
    p.setBrush(scheme.surface);
    // A pen 1 pixel wide is centred on its path, so the half-pixel inset makes the line cover
    // exactly the outermost pixels: a path at 0.5 paints from 0 to 1.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

bool ListTableView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            paintFrame();
            // Returning here keeps QFrame from drawing its square frame over the rounded one. The
            // rows are not affected, because the viewport's paint events come in through
            // viewportEvent().
            return true;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            applySurface();
            viewport()->update();
            header_->viewport()->update();
            break;
        default:
            break;
    }
    return QTableView::event(event);
}

bool ListTableView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Leave:
        case QEvent::HoverLeave:
            // A point outside the viewport yields row -1 and an empty zone, which clears the wash
            // and the cursor.
            updateHover({-1, -1});
            break;
        default:
            break;
    }
    return QTableView::viewportEvent(event);
}

void ListTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The columns share the viewport's width and the mask is cut from both rectangles, so each
    // resize works out both again.
    layoutColumns();
    updateMask();
}

void ListTableView::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    updateHover(event->position().toPoint());
}

void ListTableView::mousePressEvent(QMouseEvent* event) {
    // A click ends the marking of the current row although the table keeps the focus; the next key
    // press turns it on again.
    keyboardFocus_ = false;
    QTableView::mousePressEvent(event);
}

void ListTableView::updateHover(const QPoint& pos) {
    const int row = viewport()->rect().contains(pos) ? rowAt(pos.y()) : -1;
    const ListZone zone = row >= 0 ? zoneAt(pos) : ListZone{};
    const bool rowChanged = row != hoveredRow_;
    const bool zoneChanged = !zone.sameAs(hoveredZone_);
    hoverPos_ = pos;
    // Going from row 3 to row 4 repaints both, going from the check box to a button of one row
    // repaints that row, and moving inside one zone repaints nothing. updateRow() only schedules
    // the painting, so the zone stored afterwards is already the one painted.
    if (rowChanged) {
        updateRow(hoveredRow_);
        hoveredRow_ = row;
        updateRow(row);
    } else if (zoneChanged) {
        updateRow(row);
    }
    hoveredZone_ = zone;
    // The hand appears over an enabled zone, or over the plain part of a row if the model opens
    // items. A disabled zone has a kind other than none, so it shows the normal cursor even in a
    // row that opens.
    const bool pointing =
        zone.isClickable() || (row >= 0 && zone.kind == ListZone::Kind::none && model_->opens());
    if (pointing) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

void ListTableView::updateRow(int row) {
    const QRect area = rowRect(row);
    if (!area.isEmpty()) {
        viewport()->update(area);
    }
}

void ListTableView::keyPressEvent(QKeyEvent* event) {
    // The first key after a click brings the mark back, so the current row is repainted even if
    // the key does not move it.
    if (!keyboardFocus_) {
        keyboardFocus_ = true;
        updateRow(currentIndex().row());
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
            // Space is handled here only if the model has a check column; otherwise it goes on to
            // Qt's handling, as do the arrow keys.
            if (row >= 0 && model_->checkColumn() >= 0) {
                model_->toggleSelected(row);
                return;
            }
            break;
        default:
            break;
    }
    QTableView::keyPressEvent(event);
}

void ListTableView::focusInEvent(QFocusEvent* event) {
    // Only arriving by Tab or Backtab marks the row at once; focus from a click or from the window
    // becoming active does not.
    keyboardFocus_ =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QTableView::focusInEvent(event);
    updateRow(currentIndex().row());
}

void ListTableView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // The flag is left alone: showsCurrent() also asks for the focus, so losing it is enough to
    // remove the mark.
    updateRow(currentIndex().row());
}

void ListTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A move between cells of one row repaints that row once.
    if (previous.row() != current.row()) {
        updateRow(previous.row());
    }
    updateRow(current.row());
}

void ListTableView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>&) {
    // The changed rows only (Qt's view repaints its whole viewport for a range of cells), and the
    // header, whose box depends on which rows may be ticked.
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        return;
    }
    // The changed range is cut to the rows in sight. If rows 0 to 99 changed while 10 to 17 are
    // shown, first is 10 and last is 17. rowAt() gives -1 below the last row, and then the model's
    // last row is the limit.
    const int first = qMax(topLeft.row(), rowAt(0) < 0 ? 0 : rowAt(0));
    const int lastShown = rowAt(viewport()->height() - 1);
    const int last = qMin(bottomRight.row(), lastShown < 0 ? model_->size() - 1 : lastShown);
    QRect area;
    for (int row = first; row <= last; ++row) {
        area |= rowRect(row);
    }
    if (!area.isEmpty()) {
        viewport()->update(area);
    }
    // A changed value that is never cut may need more room.
    const QList<int> before = widest_;
    // The whole changed range is measured, not just the part in sight, because a value further
    // down can widen its column too.
    measureRows(topLeft.row(), bottomRight.row());
    if (widest_ != before) {
        layoutColumns();
    }
    header_->viewport()->update();
}

void ListTableView::repaintAvatar(const QString& key) {
    // No row at the top of the viewport means that there are no rows to repaint.
    const int first = rowAt(0);
    if (first < 0) {
        return;
    }
    const int lastShown = rowAt(viewport()->height() - 1);
    const int last = lastShown < 0 ? model_->size() - 1 : lastShown;
    const QList<ListColumnInfo>& columns = model_->columns();
    for (int row = first; row <= last; ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].kind != ListCellKind::twoLine) {
                continue;
            }
            const ListCell cell = model_->cell(row, c);
            if (cell.avatar && cell.avatar->key == key) {
                updateRow(row);
                // One match is enough to repaint the row, but the outer loop goes on, as several
                // rows may show the same avatar.
                break;
            }
        }
    }
}
