#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>

class QPainter;

// How a painted control stands under the pointer: at rest, hovered (or focused, when the
// control shows focus that way), or pressed.
enum class PillState { rest, hover, pressed };

// The alpha of a control's wash in each state, over the colour the control takes it from.
struct PillWash {
    int rest = 0;
    int hover = 0;
    int pressed = 0;

    int alpha(PillState state) const;
};

// The hover and press background of painted controls (tonal buttons, round icon buttons, page
// chips, sidebar and drawer entries, settings tiles, quick-navigation cells, the bell): one
// rounded rectangle, or a circle, filled in one colour.
namespace PillPainter {

// A radius below 0 fills the ellipse of the box; 0 fills the box without antialiasing (rows).
// A transparent colour with no pen paints nothing.
void fill(QPainter& painter, const QRectF& box, qreal radius, const QColor& colour,
          const QPen& border = Qt::NoPen);
// `base` at the wash's alpha for `state`.
void wash(QPainter& painter, const QRectF& box, qreal radius, const QColor& base, PillWash wash,
          PillState state);

}  // namespace PillPainter
