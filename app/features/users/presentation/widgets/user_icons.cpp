#include "features/users/presentation/widgets/user_icons.h"

#include "shared/components/glyph_paths.h"
#include "shared/components/painted_icon_engine.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

using glyph::arc;
using glyph::circle;
using glyph::closed;
using glyph::fill;
using glyph::polyline;
using glyph::rounded;
using glyph::stroke;

// The box of the circle of `radius` around `centre`, for arcs.
QRectF around(const QPointF& centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// An arrow head at the end of an arc, pointing along the arc's direction of travel.
QPainterPath arcHead(QPointF centre, double radius, double degrees, bool clockwise) {
    const double a = qDegreesToRadians(degrees);
    const QPointF at(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    QPointF forward(-std::sin(a), -std::cos(a));  // clockwise tangent in screen space
    if (!clockwise) {
        forward = -forward;
    }
    const QPointF normal(-forward.y(), forward.x());
    return polyline({at - forward * 3.0 + normal * 3.0, at, at - forward * 3.0 - normal * 3.0});
}

QPainterPath cloud() {
    QPainterPath base;
    base.addRect(QRectF(8.5, 13.5, 8, 4.5));
    return circle(8, 14, 4)
        .united(circle(12.5, 10.5, 5.5))
        .united(circle(16.5, 14, 4))
        .united(base)
        .simplified();
}

QPainterPath speaker() {
    return closed({{3.5, 9.5}, {7.5, 9.5}, {12, 5.5}, {12, 18.5}, {7.5, 14.5}, {3.5, 14.5}});
}

void fillSquares(QPainter& p, std::initializer_list<QPointF> corners, double side) {
    for (const QPointF& at : corners) {
        p.fillRect(QRectF(at, QSizeF(side, side)), p.pen().brush());
    }
}

void drawGear(QPainter& p) {
    QPainterPath gear;
    bool first = true;
    for (int k = 0; k < 8; ++k) {
        const double base = k * 45.0;
        for (const auto& [radius, offset] :
             {std::pair{6.8, -16.0}, {9.3, -9.0}, {9.3, 9.0}, {6.8, 16.0}}) {
            const double a = qDegreesToRadians(base + offset);
            const QPointF point(12 + radius * std::cos(a), 12 - radius * std::sin(a));
            if (first) {
                gear.moveTo(point);
                first = false;
            } else {
                gear.lineTo(point);
            }
        }
    }
    gear.closeSubpath();
    stroke(p, gear);
    stroke(p, circle(12, 12, 3));
}

// A head and shoulders, their middle at x.
void drawPerson(QPainter& p, double x) {
    stroke(p, circle(x, 8, 3.5));
    stroke(p, arc(QRectF(x - 7, 14, 14, 12), 180, -180));
}

void drawLock(QPainter& p) {
    stroke(p, rounded(QRectF(5, 10.5, 14, 10), 2));
    QPainterPath shackle;
    shackle.moveTo(8.5, 10.5);
    shackle.lineTo(8.5, 7.5);
    shackle.arcTo(QRectF(8.5, 4, 7, 7), 180, -180);
    shackle.lineTo(15.5, 10.5);
    stroke(p, shackle);
    fill(p, circle(12, 15.5, 1.3));
}

void drawSync(QPainter& p) {
    const QRectF ring(5, 5, 14, 14);
    stroke(p, arc(ring, 160, -120));
    stroke(p, arcHead({12, 12}, 7, 40, true));
    stroke(p, arc(ring, -20, -120));
    stroke(p, arcHead({12, 12}, 7, 220, true));
}

void drawWifi(QPainter& p) {
    for (const double r : {4.0, 8.0, 12.0}) {
        stroke(p, arc(QRectF(12 - r, 19 - r, 2 * r, 2 * r), 45, 90));
    }
    fill(p, circle(12, 19, 1.4));
}

void drawHelmet(QPainter& p) {
    stroke(p, arc(QRectF(5, 8.5, 14, 14), 0, 180));
    stroke(p, polyline({{3, 15.5}, {21, 15.5}}));
    stroke(p, polyline({{12, 8.5}, {12, 12}}));
    stroke(p, polyline({{9, 9.5}, {9, 12.5}}));
    stroke(p, polyline({{15, 9.5}, {15, 12.5}}));
}

void drawSchool(QPainter& p) {
    stroke(p, closed({{2.5, 9}, {12, 4.5}, {21.5, 9}, {12, 13.5}}));
    QPainterPath skirt;
    skirt.moveTo(6, 11);
    skirt.lineTo(6, 15.5);
    skirt.quadTo(12, 19.5, 18, 15.5);
    skirt.lineTo(18, 11);
    stroke(p, skirt);
    stroke(p, polyline({{21.5, 9}, {21.5, 15}}));
}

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
    handset.cubicTo(3.5, 4.8, 5, 3.5, 6.5, 3.5);
    handset.closeSubpath();
    stroke(p, handset);
}

void drawWrench(QPainter& p) {
    stroke(p, arc(QRectF(11.5, 4.5, 8, 8), 80, 280));
    stroke(p, polyline({{12.7, 11.3}, {5, 19}}));
    stroke(p, polyline({{15.5, 8.5}, {17.6, 4.9}}));
}

void draw(QPainter& p, UserGlyph glyph) {
    switch (glyph) {
        case UserGlyph::settings:
            drawGear(p);
            break;
        case UserGlyph::person:
            drawPerson(p, 12);
            break;
        case UserGlyph::personAdd:
            drawPerson(p, 9);
            stroke(p, polyline({{19.5, 6}, {19.5, 13}}));
            stroke(p, polyline({{16, 9.5}, {23, 9.5}}));
            break;
        case UserGlyph::mail:
            stroke(p, rounded(QRectF(3, 5, 18, 14), 2));
            stroke(p, polyline({{3.8, 6.5}, {12, 12.8}, {20.2, 6.5}}));
            break;
        case UserGlyph::role:
            stroke(p, glyph::shield());
            fill(p, circle(12, 10, 2.2));
            stroke(p, arc(around({12, 17}, 3.6), 30, 120));
            break;
        case UserGlyph::toggle:
            stroke(p, rounded(QRectF(2, 7, 20, 10), 5));
            fill(p, circle(17, 12, 3));
            break;
        case UserGlyph::fingerprint:
            // Ridges around one centre, each opened at the bottom.
            stroke(p, arc(around({12, 13}, 9), 30, 120));
            stroke(p, arc(around({12, 13}, 6), 0, 200));
            stroke(p, arc(around({12, 13}, 3), -60, 260));
            stroke(p, polyline({{12, 11.5}, {12, 16}}));
            stroke(p, polyline({{18, 13}, {17.4, 17.5}}));
            stroke(p, polyline({{15, 14.5}, {14, 20}}));
            break;
        case UserGlyph::location: {
            QPainterPath pin;
            pin.moveTo(12, 21.5);
            pin.cubicTo(8, 17, 5, 13.2, 5, 9.5);
            pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
            pin.cubicTo(19, 13.2, 16, 17, 12, 21.5);
            pin.closeSubpath();
            stroke(p, pin);
            stroke(p, circle(12, 9.5, 2.5));
            break;
        }
        case UserGlyph::service:
            stroke(p, rounded(QRectF(3.5, 3.5, 7, 7), 1.5));
            stroke(p, rounded(QRectF(13.5, 3.5, 7, 7), 1.5));
            stroke(p, rounded(QRectF(3.5, 13.5, 7, 7), 1.5));
            stroke(p, circle(17, 17, 3.5));
            break;
        case UserGlyph::remove:
            stroke(p, polyline({{4, 6.5}, {20, 6.5}}));
            stroke(p, polyline({{9, 6.5}, {9, 4}, {15, 4}, {15, 6.5}}));
            stroke(p, polyline({{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}}));
            stroke(p, polyline({{10, 10.5}, {10, 16.5}}));
            stroke(p, polyline({{14, 10.5}, {14, 16.5}}));
            break;
        case UserGlyph::edit:
            stroke(p, closed({{4, 20}, {4, 16.5}, {15.5, 5}, {19, 8.5}, {7.5, 20}}));
            stroke(p, polyline({{13, 7.5}, {16.5, 11}}));
            break;
        case UserGlyph::lock:
            drawLock(p);
            break;
        case UserGlyph::logout:
            stroke(p, polyline({{10, 4}, {5, 4}, {5, 20}, {10, 20}}));
            stroke(p, polyline({{10, 12}, {20, 12}}));
            stroke(p, polyline({{16, 8}, {20, 12}, {16, 16}}));
            break;
        case UserGlyph::shield:
            stroke(p, glyph::shield());
            break;
        case UserGlyph::adminShield:
            stroke(p, glyph::shield());
            stroke(p, polyline({{9, 12}, {11.2, 14.2}, {15, 10.2}}));
            break;
        case UserGlyph::palette:
            stroke(p, circle(12, 12, 8.5));
            fill(p, circle(8.3, 10.5, 1.4));
            fill(p, circle(12, 7.6, 1.4));
            fill(p, circle(15.7, 10.5, 1.4));
            stroke(p, circle(14, 15.5, 1.8));
            break;
        case UserGlyph::contrast: {
            stroke(p, circle(12, 12, 8));
            QPainterPath half;
            half.moveTo(12, 4);
            half.arcTo(QRectF(4, 4, 16, 16), 90, 180);
            half.closeSubpath();
            fill(p, half);
            break;
        }
        case UserGlyph::volumeUp:
            stroke(p, speaker());
            stroke(p, arc(QRectF(11.5, 8.5, 7, 7), -50, 100));
            stroke(p, arc(QRectF(8.5, 5, 14, 14), -50, 100));
            break;
        case UserGlyph::volumeOff:
            stroke(p, speaker());
            stroke(p, polyline({{15.5, 9.5}, {20.5, 14.5}}));
            stroke(p, polyline({{20.5, 9.5}, {15.5, 14.5}}));
            break;
        case UserGlyph::cloudDone:
            stroke(p, cloud());
            stroke(p, polyline({{9.8, 14}, {11.8, 16}, {15.2, 12.6}}));
            break;
        case UserGlyph::cloudOff:
            stroke(p, cloud());
            stroke(p, polyline({{3.5, 3.5}, {20.5, 20.5}}));
            break;
        case UserGlyph::wifi:
            drawWifi(p);
            break;
        case UserGlyph::sync:
            drawSync(p);
            break;
        case UserGlyph::networkCheck:
            stroke(p, arc(QRectF(3, 5, 18, 18), 200, -220));
            stroke(p, polyline({{12, 14}, {16.5, 9}}));
            fill(p, circle(12, 14, 1.6));
            break;
        case UserGlyph::server:
            stroke(p, rounded(QRectF(4, 4.5, 16, 6.5), 1.5));
            stroke(p, rounded(QRectF(4, 13, 16, 6.5), 1.5));
            fill(p, circle(7.8, 7.75, 1.2));
            fill(p, circle(7.8, 16.25, 1.2));
            break;
        case UserGlyph::apps:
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
        case UserGlyph::code:
            stroke(p, polyline({{8.5, 7}, {3.5, 12}, {8.5, 17}}));
            stroke(p, polyline({{15.5, 7}, {20.5, 12}, {15.5, 17}}));
            stroke(p, polyline({{13.5, 5}, {10.5, 19}}));
            break;
        case UserGlyph::accountTree:
            stroke(p, rounded(QRectF(3, 4, 6.5, 5), 1));
            stroke(p, rounded(QRectF(14.5, 9.5, 6.5, 5), 1));
            stroke(p, rounded(QRectF(14.5, 16, 6.5, 5), 1));
            stroke(p, polyline({{6.25, 9}, {6.25, 18.5}, {14.5, 18.5}}));
            stroke(p, polyline({{6.25, 12}, {14.5, 12}}));
            break;
        case UserGlyph::building:
            glyph::building(p);
            break;
        case UserGlyph::truck:
            stroke(p, rounded(QRectF(2.5, 6, 11, 10.5), 1));
            stroke(p, polyline({{13.5, 9.5}, {17.5, 9.5}, {21, 13}, {21, 16.5}, {13.5, 16.5}}));
            stroke(p, circle(7, 17.8, 1.9));
            stroke(p, circle(17, 17.8, 1.9));
            break;
        case UserGlyph::dashboard:
            stroke(p, rounded(QRectF(4, 4, 7, 9), 1.5));
            stroke(p, rounded(QRectF(13, 4, 7, 5), 1.5));
            stroke(p, rounded(QRectF(13, 11, 7, 9), 1.5));
            stroke(p, rounded(QRectF(4, 15, 7, 5), 1.5));
            break;
        case UserGlyph::devices:
            stroke(p, rounded(QRectF(3, 4.5, 18, 11.5), 1.5));
            stroke(p, polyline({{12, 16}, {12, 19.5}}));
            stroke(p, polyline({{8, 19.5}, {16, 19.5}}));
            break;
        case UserGlyph::wrench:
            drawWrench(p);
            break;
        case UserGlyph::ticket:
            stroke(p, rounded(QRectF(3, 6.5, 18, 11), 2));
            for (const double y : {8.2, 11.2, 14.2}) {
                stroke(p, polyline({{15, y}, {15, y + 1.6}}));
            }
            break;
        case UserGlyph::helmet:
            drawHelmet(p);
            break;
        case UserGlyph::school:
            drawSchool(p);
            break;
        case UserGlyph::barChart:
            stroke(p, rounded(QRectF(3.5, 3.5, 17, 17), 2));
            stroke(p, polyline({{8, 16.5}, {8, 11}}));
            stroke(p, polyline({{12, 16.5}, {12, 7.5}}));
            stroke(p, polyline({{16, 16.5}, {16, 13}}));
            break;
        case UserGlyph::description:
            stroke(p, closed({{14, 3.5}, {6, 3.5}, {6, 20.5}, {18, 20.5}, {18, 7.5}}));
            stroke(p, polyline({{14, 3.5}, {14, 7.5}, {18, 7.5}}));
            stroke(p, polyline({{9, 12}, {15, 12}}));
            stroke(p, polyline({{9, 15.5}, {15, 15.5}}));
            break;
        case UserGlyph::forum:
            stroke(p, closed({{3, 4}, {15, 4}, {15, 13}, {9, 13}, {6, 16}, {6, 13}, {3, 13}}));
            stroke(p, polyline({{17.5, 8.5}, {21, 8.5}, {21, 20}, {18, 17}, {9, 17}, {9, 15.5}}));
            break;
        case UserGlyph::book:
            drawBook(p);
            break;
        case UserGlyph::archive:
            stroke(p, rounded(QRectF(3, 4, 18, 4.5), 1));
            stroke(p, polyline({{4.5, 8.5}, {4.5, 20}, {19.5, 20}, {19.5, 8.5}}));
            stroke(p, polyline({{10, 12}, {14, 12}}));
            break;
        case UserGlyph::phone:
            drawPhone(p);
            break;
        case UserGlyph::globe:
            stroke(p, circle(12, 12, 9));
            p.drawEllipse(QRectF(8, 3, 8, 18));
            stroke(p, polyline({{3, 12}, {21, 12}}));
            break;
        case UserGlyph::work:
            stroke(p, rounded(QRectF(3, 7.5, 18, 12), 2));
            stroke(p, polyline({{9, 7.5}, {9, 5}, {15, 5}, {15, 7.5}}));
            stroke(p, polyline({{3, 12.5}, {21, 12.5}}));
            break;
        case UserGlyph::badge:
            stroke(p, rounded(QRectF(3, 5, 18, 14), 2));
            stroke(p, circle(8.5, 10.5, 2));
            stroke(p, polyline({{5.5, 15.5}, {11.5, 15.5}}));
            stroke(p, polyline({{14, 10}, {18, 10}}));
            stroke(p, polyline({{14, 13.5}, {17, 13.5}}));
            break;
    }
}

}  // namespace

QIcon UserIcons::icon(UserGlyph glyph, const QColor& colour) {
    return PaintedIconEngine::glyphIcon(&UserIcons::paint, glyph, colour);
}

QIcon UserIcons::icon(UserGlyph glyph, QColor ColorScheme::*role) {
    return PaintedIconEngine::glyphIcon(&UserIcons::paint, glyph, role);
}

void UserIcons::paint(QPainter& painter, UserGlyph glyph, const QRectF& box, const QColor& colour) {
    glyph::paintOnGrid(painter, box, colour, [glyph](QPainter& p) { draw(p, glyph); });
}
