/*
 * Draws the cells of a list table and turns clicks on them into calls on the model. Values come
 * from the model, hover and current row from the view. `contentRect` sets the padding that
 * painting, hit testing and the search for cut text share, and `zones` gives the clickable
 * rectangles that `paint` uses for action buttons and that `zoneAt` searches for `editorEvent` and
 * `helpEvent`. A click needs two events: the press is stored in `press_`, and the release acts
 * only if it lands on the same cell and zone.
 */
#include "shared/components/list_cell_delegate.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/list_model_base.h"
#include "shared/components/list_painter.h"
#include "shared/components/list_table_view.h"
#include "shared/components/theme_colors.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <bit>

namespace {

constexpr int kLineGap = 12;    // between an avatar and its text, a switch and its label
constexpr int kCheckZone = 32;  // the box's clickable square

// This font and the three below are built on first use and kept. Measuring and painting must take
// the same one for a given text, or the widths from `naturalWidth` would no longer match what is
// drawn.
const QFont& bodyFont() {
    static const QFont font = AppTextStyles::bodyMedium.font();
    return font;
}

const QFont& cellTitleFont() {
    static const QFont font = TextStyle{14, 500, 1.43, 0.1}.font();
    return font;
}

const QFont& cellSubtitleFont() {
    static const QFont font = AppTextStyles::bodySmall.font();
    return font;
}

const QFont& cellLabelFont() {
    static const QFont font = AppTextStyles::labelMedium.font();
    return font;
}

// Centres in height only; `left` is used as given. In an area 60 high a box of 40 starts 10 below
// the top.
QRect centredBox(const QRect& area, int left, QSize size) {
    return {left, area.top() + (area.height() - size.height()) / 2, size.width(), size.height()};
}

}  // namespace

ListCellDelegate::ListCellDelegate(ListTableView* view)
    : QAbstractItemDelegate(view), view_(view) {}

ListModelBase* ListCellDelegate::model() const {
    return view_->listModel();
}

// For a table with no hidden columns, where the index alone tells which column is at an edge.
QRect ListCellDelegate::contentRect(const QRect& cell, int column, int columns) {
    return contentRect(cell, column == 0, column == columns - 1);
}

// Two neighbouring cells each give half of `kCellGap`, which makes one full gap between their
// contents; the table's outer sides get `kEdge` instead.
QRect ListCellDelegate::contentRect(const QRect& cell, bool first, bool last) {
    const int left = first ? kEdge : kCellGap / 2;
    const int right = last ? kEdge : kCellGap / 2;
    return cell.adjusted(left, 0, -right, 0);
}

// Edge padding goes to the first and last columns that are shown. With 5 columns of which 0 and 4
// are hidden, column 1 counts as first and column 3 as last. Each loop stops at the first visible
// column it meets.
QRect ListCellDelegate::contentRect(const QRect& cell, const QHeaderView* header, int column) {
    bool first = true;
    for (int c = 0; c < column && first; ++c) {
        first = header->isSectionHidden(c);
    }
    bool last = true;
    for (int c = column + 1; c < header->count() && last; ++c) {
        last = header->isSectionHidden(c);
    }
    return contentRect(cell, first, last);
}

// The width a value needs to show uncut, without the cell's padding. It has to follow `paint`: the
// same fonts, the same gaps, and the placeholder where the text is empty.
int ListCellDelegate::naturalWidth(const ListColumnInfo& info, const ListCell& cell) {
    switch (info.kind) {
        case ListCellKind::text:
            return QFontMetrics(bodyFont())
                       .horizontalAdvance(cell.text.isEmpty() ? info.placeholder : cell.text) +
                   1;
        case ListCellKind::twoLine: {
            const int title =
                QFontMetrics(cellTitleFont())
                    .horizontalAdvance(cell.text.isEmpty() ? info.placeholder : cell.text);
            const int subtitle = QFontMetrics(cellSubtitleFont()).horizontalAdvance(cell.subtitle);
            // The wider of the two lines decides, and an avatar adds its own width and the gap
            // after it.
            return qMax(title, subtitle) + 1 + (cell.avatar ? kAvatar + kLineGap : 0);
        }
        case ListCellKind::chip:
            return cell.text.isEmpty()
                       ? QFontMetrics(bodyFont()).horizontalAdvance(info.placeholder) + 1
                       : ListPainter::chipWidth({cell.text, cell.colour, cell.icon});
        case ListCellKind::toggle: {
            const int label =
                cell.toggle.label.isEmpty()
                    ? 0
                    : kLineGap / 2 +
                          QFontMetrics(cellLabelFont()).horizontalAdvance(cell.toggle.label);
            return ListPainter::kSwitchSize.width() + label;
        }
        // Each set bit is one visible button. Three of them take three button sizes and two gaps,
        // less the inset by which the row starts left of the content. No buttons give 0, since the
        // formula would go negative.
        case ListCellKind::actions: {
            // The buttons' row starts a little before the content, their icons on its edge.
            const int shown = std::popcount(cell.actions);
            const int inset = (ListPainter::kActionSize - ListPainter::kActionIcon) / 2;
            return shown == 0 ? 0
                              : shown * ListPainter::kActionSize +
                                    (shown - 1) * ListPainter::kActionGap - inset;
        }
        case ListCellKind::check:
            return ListPainter::kCheckBox;
    }
    return 0;
}

// The widest chip plus one gap, which is the two half gaps an inner column pads with. An empty
// list gives the gap alone.
int ListCellDelegate::chipColumnWidth(const QList<ListChip>& chips) {
    int widest = 0;
    for (const ListChip& chip : chips) {
        widest = qMax(widest, ListPainter::chipWidth(chip));
    }
    return widest + kCellGap;
}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {120, ListTableView::kRowHeight};
}

// The clickable parts of a cell, in the same coordinates as `cell`. The list is empty for an index
// the model no longer covers and for text, two-line and chip cells, where a click counts as one on
// the row.
QList<ListZone> ListCellDelegate::zones(const QRect& cell, const QModelIndex& index) const {
    QList<ListZone> out;
    const ListModelBase* m = model();
    if (!index.isValid() || index.row() >= m->size() || index.column() >= m->columns().size()) {
        return out;
    }
    const ListColumnInfo& info = m->columns()[index.column()];
    const QRect content = contentRect(cell, view_->horizontalHeader(), index.column());
    switch (info.kind) {
        case ListCellKind::check: {
            const QRect box = centredBox(content, content.left(),
                                         {ListPainter::kCheckBox, ListPainter::kCheckBox});
            // The target is larger than the drawn box, by half the difference on each side, but is
            // cut at the cell's border so that it takes no clicks from its neighbours.
            const int grow = (kCheckZone - ListPainter::kCheckBox) / 2;
            out.append({.kind = ListZone::Kind::check,
                        .rect = box.adjusted(-grow, -grow, grow, grow).intersected(cell),
                        .enabled = m->isCheckable(index.row()) && m->selection() != nullptr});
            break;
        }
        case ListCellKind::toggle: {
            const ListToggle toggle = m->cell(index.row(), index.column()).toggle;
            QRect zone = centredBox(content, content.left(), ListPainter::kSwitchSize);
            if (!toggle.label.isEmpty()) {
                // The label belongs to the target, so a click on the word works like one on the
                // switch. The zone ends at the content's edge even if the label is longer.
                const int label = QFontMetrics(cellLabelFont()).horizontalAdvance(toggle.label);
                zone.setRight(qMin(content.right(), zone.right() + kLineGap / 2 + label));
            }
            out.append({.kind = ListZone::Kind::toggle, .rect = zone, .enabled = toggle.enabled});
            break;
        }
        case ListCellKind::actions: {
            const ListCell cell = m->cell(index.row(), index.column());
            const quint32 shown = cell.actions;
            // An icon is smaller than its button, so the first button starts left of the content
            // to put its icon, not its frame, on the content's edge.
            int x = content.left() - (ListPainter::kActionSize - ListPainter::kActionIcon) / 2;
            // The masks hold 32 bits, and shifting by 32 or more would be undefined.
            for (int i = 0; i < info.actions.size() && i < 32; ++i) {
                // A hidden action leaves no hole: with bits 0 and 2 set, action 2 takes the place
                // right after action 0. Its zone still carries part 2, the index into the column's
                // actions.
                if (!(shown & (1u << i))) {
                    continue;
                }
                const QRect box =
                    centredBox(content, x, {ListPainter::kActionSize, ListPainter::kActionSize});
                out.append({.kind = ListZone::Kind::action,
                            .part = i,
                            .rect = box,
                            .enabled = !(cell.disabledActions & (1u << i)),
                            .tooltip = info.actions[i].tooltip});
                x += ListPainter::kActionSize + ListPainter::kActionGap;
            }
            break;
        }
        case ListCellKind::text:
        case ListCellKind::twoLine:
        case ListCellKind::chip:
            break;
    }
    return out;
}

// Returns an empty zone when no part is hit, which the callers treat as the body of the cell.
ListZone ListCellDelegate::zoneAt(const QRect& cell, const QModelIndex& index,
                                  const QPoint& pos) const {
    for (const ListZone& zone : zones(cell, index)) {
        if (zone.rect.contains(pos)) {
            return zone;
        }
    }
    return {};
}

// Each cell paints its own slice of the row's background, so a change of the row's state shows
// fully only once all its cells are repainted. The tints are layered in order: selected, hovered,
// current.
void ListCellDelegate::paintRow(QPainter& painter, const QRect& cell,
                                const QModelIndex& index) const {
    const ColorScheme& scheme = ThemeColors::of(view_);
    const bool dark = ThemeColors::isDark(view_);
    const int row = index.row();
    if (model()->isSelected(row)) {
        painter.fillRect(cell, ThemeColors::withAlpha(scheme.primary, dark ? 0x2E : 0x14));
    }
    if (view_->hoveredRow() == row) {
        painter.fillRect(cell, ThemeColors::withAlpha(scheme.onSurface, dark ? 0x12 : 0x0D));
    }
    const bool current = view_->showsCurrent() && view_->currentIndex().row() == row;
    if (current) {
        painter.fillRect(cell, ThemeColors::withAlpha(scheme.onSurface, dark ? 0x0F : 0x08));
        // The bar marks the row once, at its start. It is 8 pixels short at both ends: 44 high in
        // a cell of 60.
        if (index.column() == 0) {
            painter.fillRect(QRect(cell.left(), cell.top() + 8, 3, cell.height() - 16),
                             scheme.primary);
        }
    }
    // The last row has no line under it. `bottom()` is the cell's last pixel row, so the line
    // stays inside the cell.
    if (row < model()->size() - 1) {
        painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), scheme.outlineVariant);
    }
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const ListModelBase* m = model();
    // The same test as in `zones`: an index past the model's rows or columns draws nothing instead
    // of reading outside them.
    if (!index.isValid() || index.row() >= m->size() || index.column() >= m->columns().size()) {
        return;
    }
    // The painter is shared with the other cells, so the clip set below must not outlive this
    // call.
    painter->save();
    paintRow(*painter, option.rect, index);
    const ColorScheme& scheme = ThemeColors::of(view_);
    const bool dark = ThemeColors::isDark(view_);
    const ListColumnInfo& info = m->columns()[index.column()];
    const QRect content = contentRect(option.rect, view_->horizontalHeader(), index.column());
    // Text stays inside its cell whatever its length.
    painter->setClipRect(option.rect);
    // A check cell takes its state from the model's selection further down, so no cell value is
    // asked for.
    const ListCell cell =
        info.kind == ListCellKind::check ? ListCell{} : m->cell(index.row(), index.column());
    switch (info.kind) {
        case ListCellKind::text: {
            const bool empty = cell.text.isEmpty();
            ListPainter::text(*painter, content, empty ? info.placeholder : cell.text, bodyFont(),
                              empty || info.muted ? scheme.onSurfaceVariant : scheme.onSurface);
            break;
        }
        case ListCellKind::twoLine: {
            QRect text = content;
            if (cell.avatar) {
                const QRect box = centredBox(content, content.left(), {kAvatar, kAvatar});
                // Without an avatar store, or without an image for the key, the pixmap is null and
                // the initials are drawn.
                const QPixmap image =
                    m->avatars() ? m->avatars()->image(cell.avatar->key) : QPixmap();
                ListPainter::avatar(*painter, box, *cell.avatar, image, scheme.surface);
                text.setLeft(box.right() + 1 + kLineGap);
            }
            const bool empty = cell.text.isEmpty();
            const QString title = empty ? info.placeholder : cell.text;
            const QColor colour = empty ? scheme.onSurfaceVariant : scheme.onSurface;
            if (cell.subtitle.isEmpty()) {
                ListPainter::text(*painter, text, title, cellTitleFont(), colour);
            } else {
                // Two lines of 20 and 17 pixels, centred together. In a cell 60 high from 0 the
                // centre is 29, so the title covers 11 to 30 and the subtitle 31 to 47, with 11
                // pixels free above and 12 below. A lone title takes the full height instead.
                const int top = content.center().y() - 18;
                ListPainter::text(*painter, QRect(text.left(), top, text.width(), 20), title,
                                  cellTitleFont(), colour);
                ListPainter::text(*painter, QRect(text.left(), top + 20, text.width(), 17),
                                  cell.subtitle, cellSubtitleFont(), scheme.onSurfaceVariant);
            }
            break;
        }
        case ListCellKind::chip:
            if (cell.text.isEmpty()) {
                ListPainter::text(*painter, content, info.placeholder, bodyFont(),
                                  scheme.onSurfaceVariant);
            } else {
                ListPainter::chip(*painter, content, {cell.text, cell.colour, cell.icon}, dark);
            }
            break;
        case ListCellKind::toggle: {
            const QRect box = centredBox(content, content.left(), ListPainter::kSwitchSize);
            ListPainter::toggleSwitch(*painter, box, cell.toggle.on, cell.toggle.enabled, scheme);
            // `right()` is the switch's last pixel, hence the + 1. The gap is the same half
            // `kLineGap` that `naturalWidth` and `zones` count.
            const int left = box.right() + 1 + kLineGap / 2;
            ListPainter::text(
                *painter, QRect(left, content.top(), content.right() - left + 1, content.height()),
                cell.toggle.label, cellLabelFont(),
                cell.toggle.on ? scheme.onSurface : scheme.onSurfaceVariant);
            break;
        }
        case ListCellKind::actions: {
            // Drawn from the same zones that clicks are tested against, so a button cannot appear
            // in one place and answer in another.
            for (const ListZone& zone : zones(option.rect, index)) {
                const bool hovered =
                    view_->hoveredRow() == index.row() && zone.rect.contains(view_->hoverPos());
                // `press_` lasts from press to release, so the button looks pressed for that long,
                // and only that one button of that one cell.
                const bool pressed = press_.row == index.row() && press_.column == index.column() &&
                                     press_.zone.sameAs(zone);
                ListPainter::action(*painter, zone.rect, info.actions[zone.part], scheme, hovered,
                                    pressed, zone.enabled,
                                    (cell.busyActions & (1u << zone.part)) != 0);
            }
            break;
        }
        case ListCellKind::check: {
            const QRect box = centredBox(content, content.left(),
                                         {ListPainter::kCheckBox, ListPainter::kCheckBox});
            const bool checked = m->isSelected(index.row());
            ListPainter::check(*painter, box, checked ? Qt::Checked : Qt::Unchecked,
                               m->selection() && m->isCheckable(index.row()), view_);
            break;
        }
    }
    painter->restore();
}

// Returning true tells the view that the event is used up; false lets it carry on with its own
// handling.
bool ListCellDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto type = event->type();
    // Also guards the cast below: the three types let through all arrive as `QMouseEvent`.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !index.isValid()) {
        return false;
    }
    const QPoint pos = mouse->position().toPoint();
    const ListZone zone = zoneAt(option.rect, index, pos);
    if (type == QEvent::MouseButtonDblClick) {
        // A second press of a double click starts nothing: the first one did.
        press_ = {};
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        press_ = {index.row(), index.column(), zone};
        if (zone.kind == ListZone::Kind::action) {
            view_->viewport()->update(zone.rect);
        }
        // The view goes on to make the row current.
        return false;
    }
    // Cleared whatever follows, so one press can start at most one action. After a double click it
    // is already empty, so the second release matches no row and does nothing.
    const Press press = std::exchange(press_, {});
    // Repaints the button that was pressed, even if the release is elsewhere, so that its pressed
    // look goes away.
    if (press.zone.kind == ListZone::Kind::action) {
        view_->viewport()->update(press.zone.rect);
    }
    // Moving off the zone before letting go cancels the click.
    if (press.row != index.row() || press.column != index.column() || !zone.sameAs(press.zone)) {
        return true;
    }
    ListModelBase* m = model();
    switch (zone.kind) {
        // Ticking is done at once, while switches, actions and opening wait for the event loop.
        case ListZone::Kind::check:
            if (zone.enabled) {
                m->toggleSelected(index.row());
            }
            break;
        case ListZone::Kind::toggle:
            if (zone.enabled) {
                // The key is kept because the row may move before the queued call runs. If an item
                // is inserted above row 3, `rowOf` finds the clicked one at row 4; if it has been
                // removed, the result is negative and nothing happens.
                const ListKey key = m->key(index.row());
                const int column = index.column();
                // After this event: the feature may change or drop the list meanwhile.
                QMetaObject::invokeMethod(
                    m,
                    [m, key, column] {
                        const int row = m->rowOf(key);
                        if (row >= 0) {
                            m->toggle(row, column);
                        }
                    },
                    Qt::QueuedConnection);
            }
            break;
        case ListZone::Kind::action: {
            // A disabled button still uses up the click, so it does not fall through to opening
            // the row.
            if (!zone.enabled) {
                break;
            }
            const ListKey key = m->key(index.row());
            const int column = index.column();
            const int part = zone.part;
            // Being the context object, the model takes its pending calls with it when it is
            // destroyed, so the captured pointer is not used afterwards.
            QMetaObject::invokeMethod(
                m,
                [m, key, column, part] {
                    const int row = m->rowOf(key);
                    if (row >= 0) {
                        m->runAction(row, column, part);
                    }
                },
                Qt::QueuedConnection);
            break;
        }
        // A click outside the zones opens the item, found again by its key like the cases above.
        case ListZone::Kind::none: {
            const ListKey key = m->key(index.row());
            QMetaObject::invokeMethod(
                m,
                [m, key] {
                    const int row = m->rowOf(key);
                    if (row >= 0) {
                        m->open(row);
                    }
                },
                Qt::QueuedConnection);
            break;
        }
    }
    return true;
}

// The cell's text if it is cut at this width, or an empty string if it fits. The index must lie
// within the model's rows and columns, as it is not checked here.
QString ListCellDelegate::fullText(const QModelIndex& index, const QRect& cell) const {
    const ListModelBase* m = model();
    const ListColumnInfo& info = m->columns()[index.column()];
    const QRect content = contentRect(cell, view_->horizontalHeader(), index.column());
    const ListCell value = m->cell(index.row(), index.column());
    switch (info.kind) {
        case ListCellKind::text:
            return ListPainter::fits(value.text, bodyFont(), content.width()) ? QString()
                                                                              : value.text;
        case ListCellKind::twoLine: {
            // The avatar takes the same room as in `paint`. If either line is cut, both are
            // returned, the subtitle on a second line.
            const int room = content.width() - (value.avatar ? kAvatar + kLineGap : 0);
            const bool whole = ListPainter::fits(value.text, cellTitleFont(), room) &&
                               ListPainter::fits(value.subtitle, cellSubtitleFont(), room);
            return whole ? QString()
                         : value.text + (value.subtitle.isEmpty()
                                             ? QString()
                                             : QLatin1Char('\n') + value.subtitle);
        }
        case ListCellKind::chip:
            return ListPainter::chipWidth({value.text, value.colour, value.icon}) <= content.width()
                       ? QString()
                       : value.text;
        // Switches, buttons and check boxes have no cut text to show.
        default:
            return {};
    }
}

bool ListCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid() || index.row() >= model()->size()) {
        return false;
    }
    const ListZone zone = zoneAt(option.rect, index, event->pos());
    // A zone names what it does; a cut text shows whole.
    const QString tip =
        zone.kind != ListZone::Kind::none ? zone.tooltip : fullText(index, option.rect);
    if (tip.isEmpty()) {
        // Without this the tip of the cell the pointer came from could stay up. It covers zones
        // with no tooltip of their own, such as check boxes and switches, as well as text that
        // fits.
        QToolTip::hideText();
        return true;
    }
    // The rectangle ties the tip to its zone or cell: Qt hides it once the pointer leaves that
    // area.
    QToolTip::showText(event->globalPos(), tip, view->viewport(),
                       zone.kind != ListZone::Kind::none ? zone.rect : option.rect);
    return true;
}
