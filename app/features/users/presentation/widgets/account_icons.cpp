/*
 * Draws line glyphs with QPainter from fixed coordinates on a 24 by 24 grid, y growing downwards.
 * AccountIcons::paint maps that grid onto the target box, sets the pen and no brush, and calls
 * draw, which picks the shapes for the glyph. The shapes therefore rely on the painter state that
 * paint prepares, and take their colour from its pen. AccountIcons::icon wraps the same path in an
 * icon engine, so an icon is painted when it is needed.
 */
#include "features/users/presentation/widgets/account_icons.h"

#include "shared/components/glyph_paths.h"
#include "shared/components/painted_icon_engine.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

using glyph::circle;
using glyph::fill;
using glyph::polyline;
using glyph::stroke;

QPainterPath rounded(double x, double y, double w, double h, double r) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

// Closing the subpath gives the last corner a proper join; merely ending on the first point would
// leave two line caps there.
QPainterPath closed(std::initializer_list<QPointF> points) {
    QPainterPath p = polyline(points);
    p.closeSubpath();
    return p;
}

// An arc of the circle in `box`, from `start` degrees (counter-clockwise from 3 o'clock) over
// `sweep` degrees.
QPainterPath arc(const QRectF& box, double start, double sweep) {
    QPainterPath p;
    // Moves to the start of the arc first, since arcTo on an empty path would draw a line from the
    // origin to it.
    p.arcMoveTo(box, start);
    p.arcTo(box, start, sweep);
    return p;
}

// An arrow head at the end of an arc, pointing along the arc's direction of travel.
QPainterPath arcHead(QPointF centre, double radius, double degrees, bool clockwise) {
    const double a = qDegreesToRadians(degrees);
    // Angles run counter-clockwise but y grows downwards, hence the minus. Centre (12, 12), radius
    // 7 and 40 degrees give about (17.4, 7.5).
    const QPointF at(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    QPointF forward(-std::sin(a), -std::cos(a));  // clockwise tangent in screen space
    if (!clockwise) {
        forward = -forward;
    }
    const QPointF normal(-forward.y(), forward.x());
    // Each wing ends 3 units back and 3 units aside, so the two meet at the tip in a right angle.
    return polyline({at - forward * 3.0 + normal * 3.0, at, at - forward * 3.0 - normal * 3.0});
}

// Merges three circles and a rectangle into one outline; stroked separately, their inner edges
// would show. The rectangle ends at 13.5 + 4.5 = 18, level with the lowest point of the outer
// circles at 14 + 4, which gives a flat underside.
QPainterPath cloud() {
    QPainterPath base;
    base.addRect(QRectF(8.5, 13.5, 8, 4.5));
    return circle(8, 14, 4)
        .united(circle(12.5, 10.5, 5.5))
        .united(circle(16.5, 14, 4))
        .united(base)
        .simplified();
}

// Symmetric about y = 12, the line on which the sound waves of volumeUp and the cross of volumeOff
// are centred too.
QPainterPath speaker() {
    return closed({{3.5, 9.5}, {7.5, 9.5}, {12, 5.5}, {12, 18.5}, {7.5, 14.5}, {3.5, 14.5}});
}

// The outline shared by shield and adminShield, mirrored about x = 12: an x of 19 on the right
// answers 5 on the left. closeSubpath draws the last edge, from (5, 6) back to the top.
QPainterPath shieldShape() {
    QPainterPath p;
    p.moveTo(12, 3);
    p.lineTo(19, 6);
    p.lineTo(19, 11.5);
    p.cubicTo(19, 16, 16, 19.5, 12, 21);
    p.cubicTo(8, 19.5, 5, 16, 5, 11.5);
    p.lineTo(5, 6);
    p.closeSubpath();
    return p;
}

// The points are top left corners. The fill comes from the pen's brush because paint() leaves the
// painter without a brush of its own.
void fillSquares(QPainter& p, std::initializer_list<QPointF> corners, double side) {
    for (const QPointF& at : corners) {
        p.fillRect(QRectF(at, QSizeF(side, side)), p.pen().brush());
    }
}

// Eight teeth, 45 degrees apart, in one closed outline of 32 points. Each tooth rises from radius
// 6.8 at -16 degrees to 9.3 at -9, stays out until +9 and falls back at +16. The first tooth ends
// at 16 degrees and the next starts at 45 - 16 = 29, so a valley spans 13 degrees.
void drawGear(QPainter& p) {
    QPainterPath gear;
    bool first = true;
    for (int k = 0; k < 8; ++k) {
        const double base = k * 45.0;
        for (const auto& [radius, offset] :
             {std::pair{6.8, -16.0}, {9.3, -9.0}, {9.3, 9.0}, {6.8, 16.0}}) {
            const double a = qDegreesToRadians(base + offset);
            const QPointF point(12 + radius * std::cos(a), 12 - radius * std::sin(a));
            // Only the very first point moves; a lineTo on the empty path would start from the
            // origin.
            if (first) {
                gear.moveTo(point);
                first = false;
            } else {
                gear.lineTo(point);
            }
        }
    }
    // Closes the last valley, from 315 + 16 = 331 degrees round to 344, where the first tooth
    // began.
    gear.closeSubpath();
    stroke(p, gear);
    stroke(p, circle(12, 12, 3));
}

void drawPerson(QPainter& p) {
    stroke(p, circle(12, 8, 3.5));
    // The shoulders are the upper half of an ellipse centred on (12, 20): a negative sweep from
    // 180 degrees runs clockwise over the top, from (5, 20) to (19, 20).
    stroke(p, arc(QRectF(5, 14, 14, 12), 180, -180));
}

void drawLock(QPainter& p) {
    stroke(p, rounded(5, 10.5, 14, 10, 2));
    QPainterPath shackle;
    shackle.moveTo(8.5, 10.5);
    shackle.lineTo(8.5, 7.5);
    // The box is centred on (12, 7.5) with radius 3.5, so the arc starts exactly where the left
    // bar ends, at (8.5, 7.5). It comes down at (15.5, 7.5), above the right bar. Moving the bars
    // means moving this box as well.
    shackle.arcTo(QRectF(8.5, 4, 7, 7), 180, -180);
    shackle.lineTo(15.5, 10.5);
    stroke(p, shackle);
    fill(p, circle(12, 15.5, 1.3));
}

// Two arcs of 120 degrees on a circle of radius 7, with gaps of 60 degrees between them. The first
// ends at 160 - 120 = 40 degrees and the second at -20 - 120 = -140, which is 220; the heads are
// placed at these two angles and must follow any change of the sweeps.
void drawSync(QPainter& p) {
    const QRectF ring(5, 5, 14, 14);
    stroke(p, arc(ring, 160, -120));
    stroke(p, arcHead({12, 12}, 7, 40, true));
    stroke(p, arc(ring, -20, -120));
    stroke(p, arcHead({12, 12}, 7, 220, true));
}

void drawWifi(QPainter& p) {
    // The boxes share the centre (12, 19), where the dot sits, so the three waves are concentric;
    // each covers the 90 degrees from 45 to 135, around the vertical.
    for (const double r : {4.0, 8.0, 12.0}) {
        stroke(p, arc(QRectF(12 - r, 19 - r, 2 * r, 2 * r), 45, 90));
    }
    fill(p, circle(12, 19, 1.4));
}

void drawHelmet(QPainter& p) {
    // The dome is the upper half of a circle of radius 7 centred on (12, 15.5). The brim lies on
    // its diameter and reaches 2 units past it on both sides, from 3 to 21.
    stroke(p, arc(QRectF(5, 8.5, 14, 14), 0, 180));
    stroke(p, polyline({{3, 15.5}, {21, 15.5}}));
    stroke(p, polyline({{12, 8.5}, {12, 12}}));
    stroke(p, polyline({{9, 9.5}, {9, 12.5}}));
    stroke(p, polyline({{15, 9.5}, {15, 12.5}}));
}

void drawSchool(QPainter& p) {
    stroke(p, closed({{2.5, 9}, {12, 4.5}, {21.5, 9}, {12, 13.5}}));
    QPainterPath skirt;
    // The sides start at y = 11, just under the board, whose lower edge is at about 10.7 for x =
    // 6. The curve bottoms out at 17.5, halfway between its ends at 15.5 and its control point at
    // 19.5.
    skirt.moveTo(6, 11);
    skirt.lineTo(6, 15.5);
    skirt.quadTo(12, 19.5, 18, 15.5);
    skirt.lineTo(18, 11);
    stroke(p, skirt);
    stroke(p, polyline({{21.5, 9}, {21.5, 15}}));
}

// The right page mirrors the left about x = 12, so 9.5 answers 14.5 and 3 answers 21. Both pages
// are open towards the middle, and the spine drawn last closes them.
void drawBook(QPainter& p) {
    QPainterPath left;
    left.moveTo(12, 6.5);
    left.cubicTo(9.5, 5, 6, 4.5, 3, 5.5);
    left.lineTo(3, 18.5);
    left.cubicTo(6, 17.5, 9.5, 18, 12, 19.5);
    stroke(p, left);
    QPainterPath right;
    right.moveTo(12, 6.5);
    right.cubicTo(14.5, 5, 18, 4.5, 21, 5.5);
    right.lineTo(21, 18.5);
    right.cubicTo(18, 17.5, 14.5, 18, 12, 19.5);
    stroke(p, right);
    stroke(p, polyline({{12, 6.5}, {12, 19.5}}));
}

void drawPhone(QPainter& p) {
    QPainterPath handset;
    handset.moveTo(6.5, 3.5);
    handset.lineTo(9.5, 3.5);
    handset.lineTo(11, 8);
    handset.lineTo(8.8, 9.5);
    handset.cubicTo(9.8, 11.8, 12.2, 14.2, 14.5, 15.2);
    handset.lineTo(16, 13);
    handset.lineTo(20.5, 14.5);
    handset.lineTo(20.5, 17.5);
    handset.cubicTo(20.5, 19, 19.3, 20.5, 17.5, 20.3);
    handset.cubicTo(10, 19.5, 4.5, 14, 3.7, 6.5);
    // This curve already ends on the starting point; closing the subpath afterwards only turns the
    // meeting ends into a join.
    handset.cubicTo(3.5, 4.8, 5, 3.5, 6.5, 3.5);
    handset.closeSubpath();
    stroke(p, handset);
}

// The jaw is a circle of radius 4 around (15.5, 8.5), left open from 0 to 80 degrees at the upper
// right. The handle starts on that circle at its lower left, near (12.7, 11.3), and the short line
// runs from the centre out through the opening.
void drawWrench(QPainter& p) {
    stroke(p, arc(QRectF(11.5, 4.5, 8, 8), 80, 280));
    stroke(p, polyline({{12.7, 11.3}, {5, 19}}));
    stroke(p, polyline({{15.5, 8.5}, {17.6, 4.9}}));
}

// Coordinates are grid units, so this is only meaningful under the transform and pen set by
// paint(). There is no default case: a glyph added to the enum without a case here would draw
// nothing, and compilers can warn about it.
void draw(QPainter& p, AccountGlyph glyph) {
    switch (glyph) {
        case AccountGlyph::settings:
            drawGear(p);
            break;
        case AccountGlyph::person:
            drawPerson(p);
            break;
        case AccountGlyph::edit:
            stroke(p, closed({{4, 20}, {4, 16.5}, {15.5, 5}, {19, 8.5}, {7.5, 20}}));
            stroke(p, polyline({{13, 7.5}, {16.5, 11}}));
            break;
        case AccountGlyph::lock:
            drawLock(p);
            break;
        case AccountGlyph::logout:
            stroke(p, polyline({{10, 4}, {5, 4}, {5, 20}, {10, 20}}));
            stroke(p, polyline({{10, 12}, {20, 12}}));
            stroke(p, polyline({{16, 8}, {20, 12}, {16, 16}}));
            break;
        case AccountGlyph::shield:
            stroke(p, shieldShape());
            break;
        case AccountGlyph::adminShield:
            stroke(p, shieldShape());
            stroke(p, polyline({{9, 12}, {11.2, 14.2}, {15, 10.2}}));
            break;
        case AccountGlyph::palette:
            stroke(p, circle(12, 12, 8.5));
            fill(p, circle(8.3, 10.5, 1.4));
            fill(p, circle(12, 7.6, 1.4));
            fill(p, circle(15.7, 10.5, 1.4));
            stroke(p, circle(14, 15.5, 1.8));
            break;
        case AccountGlyph::contrast: {
            stroke(p, circle(12, 12, 8));
            QPainterPath half;
            half.moveTo(12, 4);
            // Runs counter-clockwise from the top through the left side to the bottom; closing
            // along the diameter fills the left half.
            half.arcTo(QRectF(4, 4, 16, 16), 90, 180);
            half.closeSubpath();
            fill(p, half);
            break;
        }
        case AccountGlyph::volumeUp:
            stroke(p, speaker());
            // Both waves span -50 to 50 degrees, centred on y = 12 like the speaker; the radii are
            // 3.5 and 7.
            stroke(p, arc(QRectF(11.5, 8.5, 7, 7), -50, 100));
            stroke(p, arc(QRectF(8.5, 5, 14, 14), -50, 100));
            break;
        case AccountGlyph::volumeOff:
            stroke(p, speaker());
            stroke(p, polyline({{15.5, 9.5}, {20.5, 14.5}}));
            stroke(p, polyline({{20.5, 9.5}, {15.5, 14.5}}));
            break;
        case AccountGlyph::cloudDone:
            stroke(p, cloud());
            stroke(p, polyline({{9.8, 14}, {11.8, 16}, {15.2, 12.6}}));
            break;
        case AccountGlyph::cloudOff:
            stroke(p, cloud());
            stroke(p, polyline({{3.5, 3.5}, {20.5, 20.5}}));
            break;
        case AccountGlyph::wifi:
            drawWifi(p);
            break;
        case AccountGlyph::sync:
            drawSync(p);
            break;
        case AccountGlyph::networkCheck:
            // A dial of radius 9 around (12, 14), clockwise from 200 to -20 degrees, open at the
            // bottom. The needle and the hub start from the same centre.
            stroke(p, arc(QRectF(3, 5, 18, 18), 200, -220));
            stroke(p, polyline({{12, 14}, {16.5, 9}}));
            fill(p, circle(12, 14, 1.6));
            break;
        case AccountGlyph::server:
            stroke(p, rounded(4, 4.5, 16, 6.5, 1.5));
            stroke(p, rounded(4, 13, 16, 6.5, 1.5));
            fill(p, circle(7.8, 7.75, 1.2));
            fill(p, circle(7.8, 16.25, 1.2));
            break;
        case AccountGlyph::apps:
            // Three by three squares of 3.5, 6.25 apart: the last one ends at 16.5 + 3.5 = 20,
            // leaving 4 units free on every side.
            fillSquares(p,
                        {{4, 4},
                         {10.25, 4},
                         {16.5, 4},
                         {4, 10.25},
                         {10.25, 10.25},
                         {16.5, 10.25},
                         {4, 16.5},
                         {10.25, 16.5},
                         {16.5, 16.5}},
                        3.5);
            break;
        case AccountGlyph::code:
            stroke(p, polyline({{8.5, 7}, {3.5, 12}, {8.5, 17}}));
            stroke(p, polyline({{15.5, 7}, {20.5, 12}, {15.5, 17}}));
            stroke(p, polyline({{13.5, 5}, {10.5, 19}}));
            break;
        case AccountGlyph::accountTree:
            stroke(p, rounded(3, 4, 6.5, 5, 1));
            stroke(p, rounded(14.5, 9.5, 6.5, 5, 1));
            stroke(p, rounded(14.5, 16, 6.5, 5, 1));
            // The trunk leaves the first box at its middle, 3 + 6.5 / 2 = 6.25, and turns at 18.5,
            // half the height of the lowest box. The branch below meets the other box at its
            // middle, 9.5 + 2.5 = 12.
            stroke(p, polyline({{6.25, 9}, {6.25, 18.5}, {14.5, 18.5}}));
            stroke(p, polyline({{6.25, 12}, {14.5, 12}}));
            break;
        case AccountGlyph::building:
            stroke(p, polyline({{4, 20}, {4, 5}, {13, 5}, {13, 20}}));
            stroke(p, polyline({{13, 10}, {20, 10}, {20, 20}}));
            stroke(p, polyline({{2.5, 20}, {21.5, 20}}));
            fillSquares(p,
                        {{6.5, 7.5},
                         {9.5, 7.5},
                         {6.5, 11},
                         {9.5, 11},
                         {6.5, 14.5},
                         {9.5, 14.5},
                         {15.8, 13},
                         {15.8, 16.2}},
                        1.6);
            break;
        case AccountGlyph::truck:
            stroke(p, rounded(2.5, 6, 11, 10.5, 1));
            stroke(p, polyline({{13.5, 9.5}, {17.5, 9.5}, {21, 13}, {21, 16.5}, {13.5, 16.5}}));
            stroke(p, circle(7, 17.8, 1.9));
            stroke(p, circle(17, 17.8, 1.9));
            break;
        case AccountGlyph::dashboard:
            // Tiles of 9 and 5 with a gap of 2, in opposite order in the two columns, so both run
            // from 4 to 20.
            stroke(p, rounded(4, 4, 7, 9, 1.5));
            stroke(p, rounded(13, 4, 7, 5, 1.5));
            stroke(p, rounded(13, 11, 7, 9, 1.5));
            stroke(p, rounded(4, 15, 7, 5, 1.5));
            break;
        case AccountGlyph::devices:
            stroke(p, rounded(3, 4.5, 18, 11.5, 1.5));
            stroke(p, polyline({{12, 16}, {12, 19.5}}));
            stroke(p, polyline({{8, 19.5}, {16, 19.5}}));
            break;
        case AccountGlyph::wrench:
            drawWrench(p);
            break;
        case AccountGlyph::ticket:
            stroke(p, rounded(3, 6.5, 18, 11, 2));
            for (const double y : {8.2, 11.2, 14.2}) {
                stroke(p, polyline({{15, y}, {15, y + 1.6}}));
            }
            break;
        case AccountGlyph::helmet:
            drawHelmet(p);
            break;
        case AccountGlyph::school:
            drawSchool(p);
            break;
        case AccountGlyph::barChart:
            stroke(p, rounded(3.5, 3.5, 17, 17, 2));
            stroke(p, polyline({{8, 16.5}, {8, 11}}));
            stroke(p, polyline({{12, 16.5}, {12, 7.5}}));
            stroke(p, polyline({{16, 16.5}, {16, 13}}));
            break;
        case AccountGlyph::description:
            // The closing edge from (18, 7.5) to (14, 3.5) cuts the corner; the next line adds the
            // fold behind it.
            stroke(p, closed({{14, 3.5}, {6, 3.5}, {6, 20.5}, {18, 20.5}, {18, 7.5}}));
            stroke(p, polyline({{14, 3.5}, {14, 7.5}, {18, 7.5}}));
            stroke(p, polyline({{9, 12}, {15, 12}}));
            stroke(p, polyline({{9, 15.5}, {15, 15.5}}));
            break;
        case AccountGlyph::forum:
            stroke(p, closed({{3, 4}, {15, 4}, {15, 13}, {9, 13}, {6, 16}, {6, 13}, {3, 13}}));
            // The rear bubble is an open line that stops short of the front one, so no stroke
            // crosses it.
            stroke(p, polyline({{17.5, 8.5}, {21, 8.5}, {21, 20}, {18, 17}, {9, 17}, {9, 15.5}}));
            break;
        case AccountGlyph::book:
            drawBook(p);
            break;
        case AccountGlyph::archive:
            stroke(p, rounded(3, 4, 18, 4.5, 1));
            stroke(p, polyline({{4.5, 8.5}, {4.5, 20}, {19.5, 20}, {19.5, 8.5}}));
            stroke(p, polyline({{10, 12}, {14, 12}}));
            break;
        case AccountGlyph::phone:
            drawPhone(p);
            break;
        case AccountGlyph::mail:
            stroke(p, rounded(3, 5.5, 18, 13, 2));
            stroke(p, polyline({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}));
            break;
        case AccountGlyph::globe:
            stroke(p, circle(12, 12, 9));
            // Drawn straight with the painter's pen; it stays an outline because paint() has set
            // no brush.
            p.drawEllipse(QRectF(8, 3, 8, 18));
            stroke(p, polyline({{3, 12}, {21, 12}}));
            break;
        case AccountGlyph::work:
            stroke(p, rounded(3, 7.5, 18, 12, 2));
            stroke(p, polyline({{9, 7.5}, {9, 5}, {15, 5}, {15, 7.5}}));
            stroke(p, polyline({{3, 12.5}, {21, 12.5}}));
            break;
        case AccountGlyph::badge:
            stroke(p, rounded(3, 5, 18, 14, 2));
            stroke(p, circle(8.5, 10.5, 2));
            stroke(p, polyline({{5.5, 15.5}, {11.5, 15.5}}));
            stroke(p, polyline({{14, 10}, {18, 10}}));
            stroke(p, polyline({{14, 13.5}, {17, 13.5}}));
            break;
        case AccountGlyph::tag:
            stroke(p, closed({{3.5, 12}, {9, 5.5}, {20.5, 5.5}, {20.5, 18.5}, {9, 18.5}}));
            fill(p, circle(9.5, 12, 1.4));
            break;
    }
}

}  // namespace

// The icon owns the engine. The glyph is captured by value, so the painting function stays valid
// after this call returns, and the colour arrives with each painting instead of being captured.
QIcon AccountIcons::icon(AccountGlyph glyph, const QColor& colour) {
    return QIcon(new PaintedIconEngine(
        [glyph](QPainter& painter, const QRectF& box, const QColor& c) {
            AccountIcons::paint(painter, glyph, box, c);
        },
        colour));
}

// The two axes scale separately, so a box that is not square stretches the glyph. In a box of 48
// by 48 the factor is 2: grid point (12, 12) lands in the middle, and the 2-unit pen becomes 4
// wide.
void AccountIcons::paint(QPainter& painter, AccountGlyph glyph, const QRectF& box,
                         const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Must come before the scaling, which would otherwise multiply the box's offset too.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter, glyph);
    // Gives the caller back its transform, pen, brush and render hints.
    painter.restore();
}
