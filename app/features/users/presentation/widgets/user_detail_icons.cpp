/*
 * Draws the glyphs of the user detail page as vector shapes on a 24 by 24 grid. icon wraps a glyph
 * in an icon engine whose callback leads back to paint; paint maps the grid onto the target box
 * and sets the pen, then draw picks the shape. The shapes use grid coordinates only, so size and
 * colour are decided outside them.
 */
#include "features/users/presentation/widgets/user_detail_icons.h"

#include "shared/components/glyph_paths.h"
#include "shared/components/painted_icon_engine.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using glyph::circle;
using glyph::fill;
using glyph::polyline;
using glyph::stroke;

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath p;
    p.addRoundedRect(rect, radius, radius);
    return p;
}

// Angles are in degrees, with 0 at three o'clock and positive values counter-clockwise: start 30
// with sweep 120 runs from 30 to 150, a cap over the top. arcMoveTo comes first because arcTo
// would otherwise draw a line from the path's origin to the start of the arc.
QPainterPath arc(const QPointF& centre, double radius, double start, double sweep) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath p;
    p.arcMoveTo(box, start);
    p.arcTo(box, start, sweep);
    return p;
}

void draw(QPainter& p, UserDetailGlyph glyph) {
    switch (glyph) {
        case UserDetailGlyph::email:
            stroke(p, rounded(QRectF(3, 5, 18, 14), 2));
            stroke(p, polyline({{3.8, 6.5}, {12, 12.8}, {20.2, 6.5}}));
            break;
        case UserDetailGlyph::phone:
            stroke(p, rounded(QRectF(6.5, 2.5, 11, 19), 2.2));
            stroke(p, polyline({{10.5, 18}, {13.5, 18}}));
            break;
        case UserDetailGlyph::badge:
            stroke(p, rounded(QRectF(2.5, 5, 19, 14), 2));
            stroke(p, circle(8.5, 10.5, 2));
            stroke(p, polyline({{5.5, 15.5}, {11.5, 15.5}}));
            stroke(p, polyline({{14, 10}, {18.5, 10}}));
            stroke(p, polyline({{14, 14}, {17, 14}}));
            break;
        case UserDetailGlyph::work:
            stroke(p, rounded(QRectF(3, 7.5, 18, 12.5), 2));
            stroke(p, polyline({{9, 7.5}, {9, 4.5}, {15, 4.5}, {15, 7.5}}));
            stroke(p, polyline({{3, 12.5}, {21, 12.5}}));
            break;
        case UserDetailGlyph::role: {
            // Symmetrical about x = 12: the sides at 4.8 and 19.2 are both 7.2 away.
            QPainterPath shield;
            shield.moveTo(12, 2.8);
            shield.lineTo(19.2, 5.8);
            shield.lineTo(19.2, 11);
            shield.cubicTo(19.2, 15.6, 16.2, 19.4, 12, 21.2);
            shield.cubicTo(7.8, 19.4, 4.8, 15.6, 4.8, 11);
            shield.lineTo(4.8, 5.8);
            shield.closeSubpath();
            stroke(p, shield);
            fill(p, circle(12, 10, 2.2));
            // The shoulders: the arc peaks at 17 - 3.6 = 13.4, just under the head, which ends at
            // 12.2.
            stroke(p, arc(QPointF(12, 17), 3.6, 30, 120));
            break;
        }
        case UserDetailGlyph::toggle:
            // The radius is half the height, so the ends are half circles. The right one is
            // centred at 22 - 5 = 17, where the knob sits.
            stroke(p, rounded(QRectF(2, 7, 20, 10), 5));
            fill(p, circle(17, 12, 3));
            break;
        case UserDetailGlyph::fingerprint:
            // Ridges around one centre, each opened at the bottom.
            stroke(p, arc(QPointF(12, 13), 9, 30, 120));
            stroke(p, arc(QPointF(12, 13), 6, 0, 200));
            // Runs from -60 to 200 degrees, leaving a gap of 100 around the bottom.
            stroke(p, arc(QPointF(12, 13), 3, -60, 260));
            stroke(p, polyline({{12, 11.5}, {12, 16}}));
            stroke(p, polyline({{18, 13}, {17.4, 17.5}}));
            stroke(p, polyline({{15, 14.5}, {14, 20}}));
            break;
        case UserDetailGlyph::location: {
            QPainterPath pin;
            pin.moveTo(12, 21.5);
            pin.cubicTo(8, 17, 5, 13.2, 5, 9.5);
            // The curve before ends at (5, 9.5), the 180 degree point of this box, so no joining
            // line appears. The negative sweep goes clockwise over the top to (19, 9.5), where the
            // next curve starts.
            pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
            pin.cubicTo(19, 13.2, 16, 17, 12, 21.5);
            pin.closeSubpath();
            stroke(p, pin);
            stroke(p, circle(12, 9.5, 2.5));
            break;
        }
        case UserDetailGlyph::building: {
            QPainterPath tower;
            tower.addRect(QRectF(4, 4, 9, 16));
            stroke(p, tower);
            // One line draws the lower wing from the tower's right side, then runs back along the
            // ground to 2.5, past the tower's left edge at 4.
            stroke(p, polyline({{13, 9}, {20, 9}, {20, 20}, {2.5, 20}}));
            // Two columns of windows, each 1.7 from the tower's middle at 8.5.
            for (double y : {7.5, 11.0, 14.5}) {
                fill(p, circle(6.8, y, 1.1));
                fill(p, circle(10.2, y, 1.1));
            }
            fill(p, circle(16.5, 12.5, 1.1));
            fill(p, circle(16.5, 16, 1.1));
            break;
        }
        case UserDetailGlyph::service:
            stroke(p, rounded(QRectF(3.5, 3.5, 7, 7), 1.5));
            stroke(p, rounded(QRectF(13.5, 3.5, 7, 7), 1.5));
            stroke(p, rounded(QRectF(3.5, 13.5, 7, 7), 1.5));
            stroke(p, circle(17, 17, 3.5));
            break;
        case UserDetailGlyph::edit: {
            QPainterPath pencil;
            pencil.moveTo(4, 20);
            pencil.lineTo(4.6, 16.4);
            pencil.lineTo(15.5, 5.5);
            pencil.lineTo(18.5, 8.5);
            pencil.lineTo(7.6, 19.4);
            pencil.closeSubpath();
            stroke(p, pencil);
            // Both ends lie on the pencil's long edges, where x + y is 21 and 27; move them along
            // with the outline.
            stroke(p, polyline({{13.2, 7.8}, {16.2, 10.8}}));
            break;
        }
        case UserDetailGlyph::remove: {
            stroke(p, polyline({{4, 6.5}, {20, 6.5}}));
            stroke(p, polyline({{9, 6.5}, {9, 4}, {15, 4}, {15, 6.5}}));
            stroke(p, polyline({{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}}));
            stroke(p, polyline({{10, 10.5}, {10, 16.5}}));
            stroke(p, polyline({{14, 10.5}, {14, 16.5}}));
            break;
        }
    }
}

}  // namespace

QIcon UserDetailIcons::icon(UserDetailGlyph glyph, const QColor& colour) {
    // QIcon takes ownership of the engine. The callback captures only the glyph, by value, and
    // gets its colour from the engine at each call.
    return QIcon(new PaintedIconEngine(
        [glyph](QPainter& painter, const QRectF& box, const QColor& c) {
            UserDetailIcons::paint(painter, glyph, box, c);
        },
        colour));
}

void UserDetailIcons::paint(QPainter& painter, UserDetailGlyph glyph, const QRectF& box,
                            const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // Scaling comes after the translation, so the box's corner is not scaled too. The pen width is
    // in grid units as well: in a 48 pixel box the factor is 2 and the 2.0 line becomes 4 pixels.
    // A box that is not square stretches the glyph.
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter, glyph);
    painter.restore();
}
