/*
 * Draws the user form's glyphs as vector paths on a 24-unit grid and wraps them as icons. An icon
 * keeps the glyph and hands painting to a callback, which goes through paint to set up the grid,
 * pen and colour, then to draw for the shapes. The shape helpers assume that setup and use grid
 * units throughout.
 */
#include "features/users/presentation/widgets/user_form_icons.h"

#include "shared/components/glyph_paths.h"
#include "shared/components/painted_icon_engine.h"

namespace {

// A head and shoulders, filled, its middle at x.
void person(QPainter& p, double x) {
    glyph::fill(p, glyph::circle(x, 8, 4));
    QPainterPath body;
    body.moveTo(x - 8, 20);
    body.lineTo(x - 8, 18.5);
    body.cubicTo(x - 8, 15.5, x - 4, 14, x, 14);
    body.cubicTo(x + 4, 14, x + 8, 15.5, x + 8, 18.5);
    body.lineTo(x + 8, 20);
    body.closeSubpath();
    glyph::fill(p, body);
}

void eye(QPainter& p) {
    QPainterPath outline;
    outline.moveTo(1.5, 12);
    outline.cubicTo(4, 7, 8, 5, 12, 5);
    outline.cubicTo(16, 5, 20, 7, 22.5, 12);
    outline.cubicTo(20, 17, 16, 19, 12, 19);
    outline.cubicTo(8, 19, 4, 17, 1.5, 12);
    glyph::stroke(p, outline);
    glyph::fill(p, glyph::circle(12, 12, 3));
}

void draw(QPainter& p, UserFormGlyph g) {
    switch (g) {
        case UserFormGlyph::person:
            person(p, 12);
            break;
        case UserFormGlyph::personAdd:
            // The figure reaches 8 units to either side of its middle, so at 9 it spans 1 to 17
            // instead of 4 to 20, which makes room for the plus sign centred on 19.5.
            person(p, 9);
            glyph::stroke(p, glyph::polyline({{19.5, 6}, {19.5, 13}}));
            glyph::stroke(p, glyph::polyline({{16, 9.5}, {23, 9.5}}));
            break;
        case UserFormGlyph::visibility:
            eye(p);
            break;
        case UserFormGlyph::visibilityOff:
            eye(p);
            glyph::stroke(p, glyph::polyline({{3, 3}, {21, 21}}));
            break;
    }
}

}  // namespace

QIcon UserFormIcons::icon(UserFormGlyph glyph, const QColor& colour) {
    // The QIcon takes ownership of the engine. The glyph is captured by value because the icon is
    // drawn long after this call has returned.
    return QIcon(new PaintedIconEngine(
        [glyph](QPainter& painter, const QRectF& box, const QColor& c) {
            UserFormIcons::paint(painter, glyph, box, c);
        },
        colour));
}

void UserFormIcons::paint(QPainter& painter, UserFormGlyph glyph, const QRectF& box,
                          const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the box's corner in the caller's units. The pen scales with the
    // grid: in a 48 by 48 box the factor is 2, so the 2-unit stroke comes out 4 units wide.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter, glyph);
    painter.restore();
}
