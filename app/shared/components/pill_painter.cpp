/*
 * Paints the one shape behind a control. A wash picks the alpha for the state, applies it to the
 * base colour and passes the result to fill, where the radius selects ellipse, plain rectangle or
 * rounded rectangle.
 */
#include "shared/components/pill_painter.h"

#include "shared/components/theme_colors.h"

#include <QPainter>

int PillWash::alpha(PillState state) const {
    switch (state) {
        case PillState::rest:
            return rest;
        case PillState::hover:
            return hover;
        case PillState::pressed:
            break;
    }
    return pressed;
}

namespace PillPainter {

void fill(QPainter& painter, const QRectF& box, qreal radius, const QColor& colour,
          const QPen& border) {
    // A transparent colour with a pen goes on, to draw just the outline.
    if (colour.alpha() == 0 && border.style() == Qt::NoPen) {
        return;
    }
    // fillRect uses neither pen nor brush, so there is no state to save.
    if (radius == 0 && border.style() == Qt::NoPen) {
        painter.fillRect(box, colour);
        return;
    }
    painter.save();
    painter.setPen(border);
    painter.setBrush(colour);
    if (radius < 0) {
        painter.drawEllipse(box);
    } else {
        painter.drawRoundedRect(box, radius, radius);
    }
    painter.restore();
}

void wash(QPainter& painter, const QRectF& box, qreal radius, const QColor& base, PillWash wash,
          PillState state) {
    fill(painter, box, radius, ThemeColors::withAlpha(base, wash.alpha(state)));
}

}  // namespace PillPainter
