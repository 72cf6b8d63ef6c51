/*
 * Draws a round button by hand: a wash that depends on the pointer and focus, then the glyph over
 * it. The setters store the look and ask for a repaint or a new size, and the focus events record
 * how the focus came. paintEvent() puts these together with the tracker's state.
 */
#include "shared/components/round_icon_button.h"

#include "shared/components/hover_press_tracker.h"
#include "shared/components/theme_colors.h"

#include <QFocusEvent>
#include <QPainter>

RoundIconButton::RoundIconButton(AppIcon glyph, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), tracker_(new HoverPressTracker(this)) {
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(diameter_, diameter_);
}

void RoundIconButton::setGlyph(AppIcon glyph) {
    glyph_ = glyph;
    update();
}

void RoundIconButton::setColor(const QColor& colour) {
    colour_ = colour;
    update();
}

void RoundIconButton::setDiameter(int diameter) {
    diameter_ = diameter;
    setFixedSize(diameter, diameter);
}

// The flag is worked out anew each time focus arrives, so focus coming back for another reason,
// such as the window becoming active, clears it.
void RoundIconButton::focusInEvent(QFocusEvent* event) {
    // Only focus reached with the keyboard is shown; a click needs no ring.
    keyboardFocus_ =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void RoundIconButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

void RoundIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The scheme is read at each paint, so a button without its own colour follows a change of
    // theme.
    QColor colour = colour_.value_or(ThemeColors::of(this).onSurfaceVariant);
    if (!isEnabled()) {
        colour.setAlphaF(colour.alphaF() * 0.38f);
    } else {
        // Only focus reached with the keyboard shows.
        PillState state = tracker_->state(false);
        // Only a resting button borrows the hover look for its focus; a state the tracker reports
        // keeps priority.
        if (state == PillState::rest && hasFocus() && keyboardFocus_) {
            state = PillState::hover;
        }
        PillPainter::wash(p, rect(), -1, colour, {0, 0x1F, 0x33}, state);
    }
    // The glyph takes 55% of the diameter: at 40 it is 22 wide, with a margin of 9 on each side.
    const double glyph = diameter_ * 0.55;
    const QRectF box((width() - glyph) / 2.0, (height() - glyph) / 2.0, glyph, glyph);
    AppIcons::paint(p, glyph_, box, colour);
}
