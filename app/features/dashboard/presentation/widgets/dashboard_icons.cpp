/*
 * Draws the dashboard's glyphs as vector shapes and offers them either painted straight onto a
 * widget or wrapped in a QIcon. Both ways share one switch, which lays out a glyph's strokes and
 * fills in 24-unit grid coordinates with y growing downwards. The target box and the colour go to
 * the shared grid helper, so the drawing code names neither a pixel size nor a colour. Nothing is
 * kept between calls, and the one helper here that changes the painter's transform puts it back.
 */
#include "features/dashboard/presentation/widgets/dashboard_icons.h"

#include "shared/components/glyph_paths.h"
#include "shared/components/painted_icon_engine.h"

#include <QPainter>
#include <QtMath>

namespace {

using glyph::arc;
using glyph::circle;
using glyph::closed;
using glyph::fill;
using glyph::polyline;
using glyph::rounded;
using glyph::stroke;

// A gear of `teeth` teeth around (cx, cy).
QPainterPath gear(double cx, double cy, double inner, double outer, int teeth) {
    // Each tooth is four points, inner, outer, outer, inner, at 32% and 18% of a step either side
    // of its middle, so its flanks slope. With 6 teeth the step is 60 degrees and the first
    // tooth's points lie at -19.2, -10.8, 10.8 and 19.2 degrees; the line on to the next tooth at
    // 40.8 degrees forms the root between them. teeth must be above 0, since it divides the
    // circle.
    QPainterPath p;
    const double step = 360.0 / teeth;
    for (int k = 0; k < teeth; ++k) {
        const double base = k * step;
        const double at[] = {base - step * 0.32, base - step * 0.18, base + step * 0.18,
                             base + step * 0.32};
        const double radius[] = {inner, outer, outer, inner};
        for (int i = 0; i < 4; ++i) {
            const double a = qDegreesToRadians(at[i]);
            // Angles run anticlockwise from three o'clock, so the sine is subtracted on a grid
            // whose y grows downwards.
            const QPointF point(cx + radius[i] * std::cos(a), cy - radius[i] * std::sin(a));
            // One moveTo opens the whole outline; another would split it into separate pieces.
            if (k == 0 && i == 0) {
                p.moveTo(point);
            } else {
                p.lineTo(point);
            }
        }
    }
    p.closeSubpath();
    return p;
}

void clipboard(QPainter& p) {
    stroke(p, rounded(QRectF(5, 4.5, 14, 17), 2));
    // The clip spans y 2.5 to 6.5 and so straddles the board's top edge at 4.5.
    stroke(p, rounded(QRectF(9, 2.5, 6, 4), 1));
}

void wrench(QPainter& p, double scale) {
    // Translate, scale and rotate add up on the painter, so without this save and the restore
    // below a later stroke would land moved, shrunk and turned.
    p.save();
    p.translate(12, 12);
    p.scale(scale, scale);
    // The wrench is drawn upright around the origin, and 45 degrees clockwise puts its head at the
    // upper right. At the scale of 0.62 the head's far end, 11 units out, reaches 6.8 units from
    // the centre and stays inside buildCircle's ring of 9.5.
    p.rotate(45);
    QPainterPath head;
    head.moveTo(-2, -4);
    head.lineTo(-2, -6.5);
    // The arc is centred on (0, -6.5) with radius 4.5. It starts at 220 degrees, low on the left,
    // and the negative sweep takes it clockwise over the top to -40 degrees, low on the right,
    // which leaves 100 degrees open at the bottom. arcTo first adds a straight line from the
    // current point to the arc's start.
    head.arcTo(QRectF(-4.5, -11, 9, 9), 220, -260);
    head.lineTo(2, -4);
    stroke(p, head);
    stroke(p, polyline({{0, -4}, {0, 7}}));
    p.restore();
}

void paintGlyph(QPainter& p, DashboardGlyph g) {
    // There is no default, so a glyph added to the enum draws nothing until it gets a case here.
    switch (g) {
        case DashboardGlyph::devices:
            stroke(p, rounded(QRectF(2.5, 5, 14, 10), 1.5));
            stroke(p, polyline({{6, 18.5}, {12, 18.5}}));
            stroke(p, polyline({{9, 15}, {9, 18.5}}));
            stroke(p, rounded(QRectF(16, 9, 5.5, 11), 1.2));
            break;
        case DashboardGlyph::buildCircle:
            stroke(p, circle(12, 12, 9.5));
            wrench(p, 0.62);
            break;
        case DashboardGlyph::assignment:
            clipboard(p);
            for (double y : {11.0, 14.5, 18.0}) {
                stroke(p, polyline({{8.5, y}, {15.5, y}}));
            }
            break;
        case DashboardGlyph::assignmentAdd:
            clipboard(p);
            stroke(p, polyline({{12, 10}, {12, 18}}));
            stroke(p, polyline({{8, 14}, {16, 14}}));
            break;
        case DashboardGlyph::services:
            stroke(p, gear(9, 9.5, 4.3, 6.5, 7));
            stroke(p, circle(9, 9.5, 1.8));
            // The centres lie about 10.3 apart while the outer radii add up to 11.5, so the teeth
            // of the two gears reach into each other's ring.
            stroke(p, gear(16.5, 16.5, 3.2, 5, 6));
            stroke(p, circle(16.5, 16.5, 1.3));
            break;
        case DashboardGlyph::school:
            stroke(p, closed({{2, 9.5}, {12, 4.5}, {22, 9.5}, {12, 14.5}}));
            stroke(p, polyline({{6.5, 12}, {6.5, 16.5}}));
            stroke(p, arc(QRectF(6.5, 12, 11, 8), 180, 180));
            stroke(p, polyline({{17.5, 12}, {17.5, 16.5}}));
            stroke(p, polyline({{21, 10}, {21, 15.5}}));
            break;
        case DashboardGlyph::people:
            stroke(p, circle(9, 8, 3.2));
            stroke(p, arc(QRectF(2.5, 14, 13, 11), 180, -180));
            stroke(p, arc(QRectF(13.2, 4.5, 6.5, 6.5), 120, -240));
            stroke(p, polyline({{17.5, 14.5}, {19.5, 15.5}, {21.5, 19.5}}));
            break;
        case DashboardGlyph::timer:
            stroke(p, circle(12, 13.5, 8));
            stroke(p, polyline({{12, 13.5}, {12, 9}}));
            stroke(p, polyline({{9.5, 2.5}, {14.5, 2.5}}));
            stroke(p, polyline({{18.5, 6.5}, {20, 5}}));
            break;
        case DashboardGlyph::calendar:
            stroke(p, rounded(QRectF(3.5, 5, 17, 15.5), 2));
            stroke(p, polyline({{3.5, 10}, {20.5, 10}}));
            stroke(p, polyline({{8, 3}, {8, 6.5}}));
            stroke(p, polyline({{16, 3}, {16, 6.5}}));
            // These are filled because a 2-unit stroke would add a whole unit to a radius of 1.2.
            fill(p, circle(8.5, 14.5, 1.2));
            fill(p, circle(12, 14.5, 1.2));
            fill(p, circle(15.5, 14.5, 1.2));
            break;
        case DashboardGlyph::trendingUp:
            stroke(p, polyline({{2.5, 17.5}, {9, 11}, {13, 15}, {21, 7}}));
            stroke(p, polyline({{15.5, 7}, {21, 7}, {21, 12.5}}));
            break;
        case DashboardGlyph::trendingDown:
            // This is trendingUp mirrored top to bottom: each y is 24 minus its counterpart, 17.5
            // becoming 6.5. A change to one shape belongs in both.
            stroke(p, polyline({{2.5, 6.5}, {9, 13}, {13, 9}, {21, 17}}));
            stroke(p, polyline({{15.5, 17}, {21, 17}, {21, 11.5}}));
            break;
        case DashboardGlyph::checkCircle:
            stroke(p, circle(12, 12, 9.5));
            stroke(p, polyline({{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}}));
            break;
        case DashboardGlyph::star: {
            QPainterPath star;
            for (int k = 0; k < 10; ++k) {
                // Ten corners, 36 degrees apart, start at the top and alternate between the tips
                // at 9.5 and the notches at 4.2. The centre is at 12.8 rather than 12 because a
                // five-pointed star reaches further up than down: it spans y 3.3 to about 20.5.
                const double a = qDegreesToRadians(90.0 + k * 36.0);
                const double r = k % 2 == 0 ? 9.5 : 4.2;
                const QPointF point(12 + r * std::cos(a), 12.8 - r * std::sin(a));
                k == 0 ? star.moveTo(point) : star.lineTo(point);
            }
            star.closeSubpath();
            stroke(p, star);
            break;
        }
        case DashboardGlyph::compare:
            stroke(p, polyline({{3, 8}, {19, 8}}));
            stroke(p, polyline({{15.5, 4.5}, {19, 8}, {15.5, 11.5}}));
            // The second arrow is the first one turned half round the grid's centre, (3, 8)
            // becoming (21, 16).
            stroke(p, polyline({{21, 16}, {5, 16}}));
            stroke(p, polyline({{8.5, 12.5}, {5, 16}, {8.5, 19.5}}));
            break;
        case DashboardGlyph::map:
            stroke(
                p,
                closed({{3, 6}, {9, 4}, {15, 6}, {21, 4}, {21, 18}, {15, 20}, {9, 18}, {3, 20}}));
            // The creases run between the outline's own corners at x 9 and 15, so they have to
            // move with them.
            stroke(p, polyline({{9, 4}, {9, 18}}));
            stroke(p, polyline({{15, 6}, {15, 20}}));
            break;
        case DashboardGlyph::sparkles: {
            const auto sparkle = [&p](double cx, double cy, double r) {
                QPainterPath s;
                // Each side curves between two tips with the centre as its control point, which
                // pulls it inwards and leaves four sharp points at distance r.
                s.moveTo(cx, cy - r);
                s.quadTo(cx, cy, cx + r, cy);
                s.quadTo(cx, cy, cx, cy + r);
                s.quadTo(cx, cy, cx - r, cy);
                s.quadTo(cx, cy, cx, cy - r);
                fill(p, s);
            };
            sparkle(10, 13, 8);
            sparkle(18.5, 5.5, 3.5);
            sparkle(18.5, 18.5, 2.5);
            break;
        }
        case DashboardGlyph::sync:
            // Both arcs sweep 150 degrees, from 30 and from 210, which leaves gaps of 30 degrees
            // where the arrowheads sit.
            stroke(p, arc(QRectF(4.5, 4.5, 15, 15), 30, 150));
            stroke(p, polyline({{2.5, 9}, {4.7, 12.3}, {7.5, 9.8}}));
            stroke(p, arc(QRectF(4.5, 4.5, 15, 15), 210, 150));
            stroke(p, polyline({{21.5, 15}, {19.3, 11.7}, {16.5, 14.2}}));
            break;
        case DashboardGlyph::building:
            glyph::building(p);
            break;
        case DashboardGlyph::wrench:
            wrench(p, 0.95);
            break;
        case DashboardGlyph::ticket: {
            QPainterPath t;
            t.moveTo(3, 6);
            t.lineTo(21, 6);
            t.lineTo(21, 10);
            // The notch is the left half of a circle of radius 2 around (21, 12): from its top at
            // (21, 10) anticlockwise through (19, 12) to (21, 14), where the edge goes on.
            t.arcTo(QRectF(19, 10, 4, 4), 90, 180);
            t.lineTo(21, 18);
            t.lineTo(3, 18);
            t.lineTo(3, 14);
            // The left notch mirrors it around (3, 12), going from the bottom through (5, 12) up
            // to (3, 10), so the outline keeps one direction.
            t.arcTo(QRectF(1, 10, 4, 4), 270, 180);
            t.closeSubpath();
            stroke(p, t);
            stroke(p, polyline({{14, 7.5}, {14, 9}}));
            stroke(p, polyline({{14, 11.2}, {14, 12.8}}));
            stroke(p, polyline({{14, 15}, {14, 16.5}}));
            break;
        }
        case DashboardGlyph::folder:
            stroke(
                p,
                closed(
                    {{2.5, 6}, {2.5, 19}, {21.5, 19}, {21.5, 8}, {11.5, 8}, {9.5, 5}, {2.5, 5}}));
            break;
        case DashboardGlyph::inventory:
            stroke(p, rounded(QRectF(3, 4, 18, 5), 1));
            stroke(p, closed({{4.5, 9}, {4.5, 20}, {19.5, 20}, {19.5, 9}}));
            stroke(p, polyline({{9.5, 13}, {14.5, 13}}));
            break;
        case DashboardGlyph::forum:
            stroke(
                p,
                closed({{2.5, 3.5}, {15.5, 3.5}, {15.5, 12.5}, {7, 12.5}, {3.5, 16}, {2.5, 12.5}}));
            stroke(p,
                   polyline(
                       {{18.5, 7.5}, {21.5, 7.5}, {21.5, 20.5}, {18, 17}, {9.5, 17}, {9.5, 15.5}}));
            break;
        case DashboardGlyph::book:
            stroke(p, closed({{12, 6.5},
                              {7, 4.5},
                              {2.5, 5},
                              {2.5, 19},
                              {7, 18.5},
                              {12, 20.5},
                              {17, 18.5},
                              {21.5, 19},
                              {21.5, 5},
                              {17, 4.5}}));
            stroke(p, polyline({{12, 6.5}, {12, 20.5}}));
            break;
        case DashboardGlyph::apps:
            // Squares of 3.5 at a pitch of 6.5 leave gaps of 3 and end at 20.5.
            for (double x : {4.0, 10.5, 17.0}) {
                for (double y : {4.0, 10.5, 17.0}) {
                    fill(p, rounded(QRectF(x, y, 3.5, 3.5), 0.8));
                }
            }
            break;
        case DashboardGlyph::assessment:
            stroke(p, rounded(QRectF(3, 3, 18, 18), 2));
            stroke(p, polyline({{8, 16.5}, {8, 11}}));
            stroke(p, polyline({{12, 16.5}, {12, 7.5}}));
            stroke(p, polyline({{16, 16.5}, {16, 13}}));
            break;
        case DashboardGlyph::engineering:
            stroke(p, circle(10, 9.5, 3.5));
            stroke(p, polyline({{5, 6.5}, {15, 6.5}}));
            stroke(p, arc(QRectF(3, 14.5, 14, 11), 180, -180));
            stroke(p, gear(19, 9, 1.6, 2.8, 6));
            break;
        case DashboardGlyph::dashboard:
            // The columns are 3 to 11 and 13 to 21. The tall tile is at the top on the left and at
            // the bottom on the right, with gaps of 2 throughout.
            stroke(p, rounded(QRectF(3, 3, 8, 10), 1));
            stroke(p, rounded(QRectF(13, 3, 8, 6), 1));
            stroke(p, rounded(QRectF(3, 15, 8, 6), 1));
            stroke(p, rounded(QRectF(13, 11, 8, 10), 1));
            break;
        case DashboardGlyph::errorCircle:
            stroke(p, circle(12, 12, 9.5));
            stroke(p, polyline({{12, 7}, {12, 13}}));
            fill(p, circle(12, 16.5, 1.3));
            break;
        case DashboardGlyph::repeat:
            stroke(p, polyline({{4, 11}, {4, 8}, {19, 8}}));
            stroke(p, polyline({{16, 5}, {19, 8}, {16, 11}}));
            stroke(p, polyline({{20, 13}, {20, 16}, {5, 16}}));
            stroke(p, polyline({{8, 13}, {5, 16}, {8, 19}}));
            break;
        case DashboardGlyph::warning:
            stroke(p, closed({{12, 3}, {22, 20.5}, {2, 20.5}}));
            stroke(p, polyline({{12, 9.5}, {12, 14}}));
            fill(p, circle(12, 17.3, 1.2));
            break;
    }
}

}  // namespace

void DashboardIcons::paint(QPainter& painter, DashboardGlyph g, const QRectF& box,
                           const QColor& colour) {
    glyph::paintOnGrid(painter, box, colour, [g](QPainter& p) { paintGlyph(p, g); });
}

QIcon DashboardIcons::icon(DashboardGlyph g, const QColor& colour) {
    // The icon is given paint itself as its drawing function, so paint's parameters have to keep
    // the form that glyphIcon accepts.
    return PaintedIconEngine::glyphIcon(&DashboardIcons::paint, g, colour);
}
