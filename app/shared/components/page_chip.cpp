/*
 * Draws one page number as a rounded chip and reports clicks on it as pageSelected(). The page and
 * the selected flag are fixed at construction, where they decide font, focus and cursor; painting
 * adds the hover and press state read from the tracker. Showing another selection therefore takes
 * a new chip.
 */
#include "shared/components/page_chip.h"

#include "core/theme/app_text_styles.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/theme_colors.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QFont chipFont(bool selected) {
    TextStyle style = AppTextStyles::labelLarge;
    style.weight = selected ? 700 : 500;
    return style.font();
}

}  // namespace

PageChip::PageChip(int page, bool selected, QWidget* parent)
    : QAbstractButton(parent),
      page_(page),
      selected_(selected),
      tracker_(new HoverPressTracker(this)) {
    setText(QString::number(page));
    setFont(chipFont(selected));
    // The selected chip has no action, so Tab passes over it.
    setFocusPolicy(selected ? Qt::NoFocus : Qt::TabFocus);
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Page ") + text());
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The button still emits clicked() when selected, so the guard belongs here.
        if (!selected_) {
            Q_EMIT pageSelected(page_);
        }
    });
}

QSize PageChip::sizeHint() const {
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    // Text up to 14 pixels wide keeps the minimum of 34; text of 30 gives 50.
    return QSize(qMax(34, textWidth + 20), 32);
}

void PageChip::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the 1-pixel border inside the widget and sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill =
        ThemeColors::withAlpha(scheme.onSurface, PillWash{0, 0x0F, 0x1F}.alpha(tracker_->state()));
    QColor border = scheme.outline;
    QColor text = scheme.onSurface;
    // Selected colours replace the wash as well, so hovering does not change this chip.
    if (selected_) {
        fill = scheme.primaryContainer;
        border = scheme.primary;
        text = scheme.onPrimaryContainer;
    }
    PillPainter::fill(p, box, 8, fill, QPen(border, 1.0));
    p.setPen(text);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, this->text());
}
