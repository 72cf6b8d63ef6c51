#include "shared/components/round_icon_button.h"

#include "shared/components/theme_colors.h"

#include <QFocusEvent>
#include <QPainter>

RoundIconButton::RoundIconButton(AppIcon glyph, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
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

void RoundIconButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RoundIconButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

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
    QColor colour = colour_.value_or(ThemeColors::of(this).onSurfaceVariant);
    if (!isEnabled()) {
        colour.setAlphaF(colour.alphaF() * 0.38f);
    } else if (isDown() || hovered_ || (hasFocus() && keyboardFocus_)) {
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeColors::withAlpha(colour, isDown() ? 0x33 : 0x1F));
        p.drawEllipse(rect());
    }
    const double glyph = diameter_ * 0.55;
    const QRectF box((width() - glyph) / 2.0, (height() - glyph) / 2.0, glyph, glyph);
    AppIcons::paint(p, glyph_, box, colour);
}
