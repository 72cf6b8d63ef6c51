/*
 * Draws the sign-in glyphs as strokes and fills on a fixed grid. The paint method hands the
 * drawing routine to a helper along with the target box and colour, and the icon method wraps that
 * same paint method in an icon engine, so both give the same shapes.
 */
#include "features/auth/presentation/widgets/sign_in_icons.h"

#include "shared/components/glyph_paths.h"
#include "shared/components/painted_icon_engine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

using glyph::circle;
using glyph::fill;
using glyph::polyline;
using glyph::stroke;

// The coordinates written out here stay between 2 and 22 both ways. With no default branch, a
// compiler can warn about a glyph that has no case.
void draw(QPainter& p, SignInGlyph glyph) {
    switch (glyph) {
        case SignInGlyph::touch: {
            // A raised finger with its tap ring.
            QPainterPath ring;
            ring.arcMoveTo(QRectF(6, 2, 10, 10), 180);
            // Angles count anticlockwise from three o'clock and a negative sweep runs clockwise,
            // so this traces the upper half from left to right. Its centre, x = 11, is also the
            // middle of the finger, which spans 9.5 to 12.5.
            ring.arcTo(QRectF(6, 2, 10, 10), 180, -180);
            stroke(p, ring);
            QPainterPath hand;
            hand.moveTo(9.5, 15.5);
            hand.lineTo(9.5, 7.5);
            hand.cubicTo(9.5, 5.8, 12.5, 5.8, 12.5, 7.5);
            hand.lineTo(12.5, 11.5);
            hand.lineTo(17, 12.4);
            hand.cubicTo(18.4, 12.7, 19.2, 13.8, 19, 15.2);
            hand.lineTo(18.4, 19.6);
            hand.cubicTo(18.3, 20.4, 17.6, 21, 16.8, 21);
            hand.lineTo(11.6, 21);
            hand.cubicTo(11, 21, 10.5, 20.8, 10.1, 20.3);
            hand.lineTo(6.6, 16.2);
            hand.cubicTo(7.4, 15.3, 8.6, 15.1, 9.5, 15.5);
            stroke(p, hand);
            break;
        }
        case SignInGlyph::cloud: {
            QPainterPath cloud;
            cloud.moveTo(7, 19);
            // Three clockwise arcs form the left, top and right bulges. A straight line joins each
            // arc to the point before it, so their ends need not meet exactly.
            cloud.arcTo(QRectF(2.5, 10.5, 8.5, 8.5), 270, -160);
            cloud.arcTo(QRectF(6.5, 4.5, 11, 11), 155, -120);
            cloud.arcTo(QRectF(12.5, 10, 9, 9), 70, -160);
            cloud.closeSubpath();
            stroke(p, cloud);
            break;
        }
        case SignInGlyph::shield:
            stroke(p, glyph::shield());
            stroke(p, polyline({{8.8, 12}, {11, 14.2}, {15.4, 9.8}}));
            break;
        case SignInGlyph::building:
            glyph::building(p);
            break;
        case SignInGlyph::lockReset: {
            // A small padlock inside a turning arrow.
            const QRectF ring(3.5, 3, 18, 18);
            QPainterPath arc;
            // Moving to the arc's start first avoids a line from the origin. The sweep of 300
            // degrees leaves a gap of 60 at the lower left, and the arrowhead sits by the arc's
            // start.
            arc.arcMoveTo(ring, 200);
            arc.arcTo(ring, 200, -300);
            stroke(p, arc);
            stroke(p, polyline({{2.2, 11.2}, {4.4, 14.6}, {7.6, 12.2}}));
            QPainterPath body;
            body.addRoundedRect(QRectF(9.3, 11.5, 7.4, 5.6), 1.2, 1.2);
            stroke(p, body);
            QPainterPath shackle;
            shackle.moveTo(10.9, 11.5);
            shackle.lineTo(10.9, 9.9);
            shackle.cubicTo(10.9, 7.7, 15.1, 7.7, 15.1, 9.9);
            shackle.lineTo(15.1, 11.5);
            stroke(p, shackle);
            break;
        }
        case SignInGlyph::robot: {
            QPainterPath head;
            // The figure mirrors about x = 12: eyes at 2.7 to either side, mouth ends at 2.2 and
            // side bars at 9.6.
            head.addRoundedRect(QRectF(5, 8, 14, 11.5), 3, 3);
            stroke(p, head);
            stroke(p, polyline({{12, 8}, {12, 5.2}}));
            fill(p, circle(12, 4, 1.6));
            fill(p, circle(9.3, 12.8, 1.6));
            fill(p, circle(14.7, 12.8, 1.6));
            stroke(p, polyline({{9.8, 16.3}, {14.2, 16.3}}));
            stroke(p, polyline({{2.4, 12}, {2.4, 15.5}}));
            stroke(p, polyline({{21.6, 12}, {21.6, 15.5}}));
            break;
        }
    }
}

}  // namespace

QIcon SignInIcons::icon(SignInGlyph glyph, const QColor& colour) {
    return PaintedIconEngine::glyphIcon(&SignInIcons::paint, glyph, colour);
}

void SignInIcons::paint(QPainter& painter, SignInGlyph glyph, const QRectF& box,
                        const QColor& colour) {
    glyph::paintOnGrid(painter, box, colour, [glyph](QPainter& p) { draw(p, glyph); });
}
