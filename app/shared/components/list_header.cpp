/*
 * Paints a table's header band with its column titles and, in the check column, a box that sums up
 * the selection of the page's checkable rows. Painting, presses, releases and pointer moves all
 * take the box's place from checkRect, so what is drawn and what reacts stay together. A press
 * only sets pressedCheck_; the release that follows decides whether the page's selection changes.
 */
#include "shared/components/list_header.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_model_base.h"
#include "shared/components/list_painter.h"
#include "shared/components/list_table_view.h"
#include "shared/components/theme_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Built on the first call and kept, so every title in every repaint shares one font.
const QFont& headerTitleFont() {
    static const QFont font = [] {
        TextStyle style = AppTextStyles::labelMedium;
        style.weight = 600;
        return style.font();
    }();
    return font;
}

}  // namespace

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("listHeader"));
    // Users cannot drag the sections; their widths are set from code.
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    // Lets code make a column narrower than the style's own minimum.
    setMinimumSectionSize(1);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedHeight(kHeight);
    // Without tracking, moves would arrive only with a button held, and the cursor could not
    // change on hover.
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

ListModelBase* ListHeader::listModel() const {
    // Null when no model is set or it is of another type, so callers check before use.
    return qobject_cast<ListModelBase*>(model());
}

QSize ListHeader::sizeHint() const {
    return {QHeaderView::sizeHint().width(), kHeight};
}

// In viewport coordinates, so the box follows sideways scrolling. It sits at the left of the
// column's content, placed by the same contentRect as the titles, and is centred in the height: a
// box of 18 in a header of 40 would start at 11.
QRect ListHeader::checkRect() const {
    const ListModelBase* m = listModel();
    const int column = m ? m->checkColumn() : -1;
    if (column < 0) {
        return {};
    }
    const QRect section(sectionViewportPosition(column), 0, sectionSize(column), height());
    const QRect content = ListCellDelegate::contentRect(section, this, column);
    return {content.left(), (height() - ListPainter::kCheckBox) / 2, ListPainter::kCheckBox,
            ListPainter::kCheckBox};
}

void ListHeader::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const ColorScheme& scheme = ThemeColors::of(this);
    const bool dark = ThemeColors::isDark(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The band follows the table's rounded top corners (the header sits one pixel inside them).
    const QRectF band = QRectF(viewport()->rect());
    QPainterPath shape;
    const qreal radius = ListTableView::kRadius - 1;
    // The shape reaches one radius below the band and the clip cuts that part off, leaving the
    // bottom corners square.
    shape.addRoundedRect(band.adjusted(0, 0, 0, radius), radius, radius);
    p.save();
    p.setClipRect(band);
    p.fillPath(shape, ThemeColors::withAlpha(scheme.surfaceContainerHighest, dark ? 0xFF : 0xB3));
    p.restore();
    p.fillRect(QRect(0, height() - 1, width(), 1), scheme.outlineVariant);

    const ListModelBase* m = listModel();
    if (!m) {
        return;
    }
    const QList<ListColumnInfo>& columns = m->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const QRect section(sectionViewportPosition(c), 0, sectionSize(c), height());
        // A hidden section has no real position, and one scrolled out of sight needs no painting.
        if (isSectionHidden(c) || !section.intersects(viewport()->rect())) {
            continue;
        }
        if (columns[c].kind == ListCellKind::check) {
            const QList<ListKey> keys = m->checkableKeys();
            // Without a selection or any checkable row the box is painted unchecked, and stateOf
            // is never reached through a null selection.
            const bool any = m->selection() && !keys.isEmpty();
            const Qt::CheckState state = any ? m->selection()->stateOf(keys) : Qt::Unchecked;
            ListPainter::check(p, checkRect(), state, any, this);
            continue;
        }
        const QRect content = ListCellDelegate::contentRect(section, this, c);
        ListPainter::text(p, content, columns[c].title, headerTitleFont(), scheme.onSurfaceVariant);
    }
}

void ListHeader::mousePressEvent(QMouseEvent* event) {
    // The target reaches 7 pixels past the box on each side; release and move use the same margin.
    pressedCheck_ = event->button() == Qt::LeftButton &&
                    checkRect().adjusted(-7, -7, 7, 7).contains(event->position().toPoint());
    event->accept();
}

// Qt delivers the second press of a quick pair as a double click. Handling it as a press keeps
// that click from being lost, as its release would otherwise find pressedCheck_ false.
void ListHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ListHeader::mouseReleaseEvent(QMouseEvent* event) {
    const bool onCheck = checkRect().adjusted(-7, -7, 7, 7).contains(event->position().toPoint());
    // Press and release must both land on the box, so dragging away before letting go cancels the
    // click.
    if (pressedCheck_ && onCheck && event->button() == Qt::LeftButton) {
        ListModelBase* m = listModel();
        if (m && m->selection()) {
            // A partly selected page becomes whole; a whole one empties.
            m->selectPage(m->pageState() != Qt::Checked);
        }
    }
    // Cleared whatever the outcome, so one press can never count for two releases.
    pressedCheck_ = false;
    event->accept();
}

void ListHeader::mouseMoveEvent(QMouseEvent* event) {
    const bool onCheck = checkRect().adjusted(-7, -7, 7, 7).contains(event->position().toPoint());
    const ListModelBase* m = listModel();
    // The hand appears only when there is a selection and at least one row to tick.
    if (onCheck && m && m->selection() && !m->checkableKeys().isEmpty()) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
    event->accept();
}
