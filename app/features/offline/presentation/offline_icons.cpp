/*
 * Draws the offline icons in code, onto transparent pixmaps that are then wrapped in a QIcon. The
 * public functions make a canvas, scale the painter to the shared grid and draw with the helpers.
 * Angles are in degrees, counterclockwise from three o'clock, as QPainter counts them. The
 * painter's pen carries the colour: the helpers that fill a shape read it from there.
 */
#include "features/offline/presentation/offline_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Every icon is drawn on a 24 × 24 grid, then scaled.
constexpr qreal kGrid = 24.0;
constexpr qreal kPi = 3.14159265358979323846;

// Screen y grows downwards, hence the minus: around (12, 12) with radius 7.5, 90 degrees gives
// (12, 4.5), the top of the circle.
QPointF onCircle(QPointF centre, qreal radius, qreal degrees) {
    const qreal a = degrees * kPi / 180.0;
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

// A small filled arrow head at the point of the circle at `degrees`, pointing along the circle,
// clockwise or not.
void arrowHead(QPainter& p, QPointF centre, qreal radius, qreal degrees, bool clockwise) {
    const qreal a = degrees * kPi / 180.0;
    const QPointF at = onCircle(centre, radius, degrees);
    // The tangent at the point: at 90 degrees it is (1, 0), to the right, which is clockwise at
    // the top.
    QPointF along(std::sin(a), std::cos(a));  // clockwise on screen
    if (!clockwise) {
        along = -along;
    }
    const QPointF out(std::cos(a), -std::sin(a));
    QPainterPath head;
    // The tip lies 3.2 ahead of the point on the circle; the base lies 1.2 behind it and reaches
    // 3.2 to either side.
    head.moveTo(at + along * 3.2);
    head.lineTo(at - along * 1.2 + out * 3.2);
    head.lineTo(at - along * 1.2 - out * 3.2);
    head.closeSubpath();
    // Read before the pen is replaced, since setting Qt::NoPen also resets its colour. The restore
    // below gives the stroke pen back to the caller.
    const QColor color = p.pen().color();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
    p.restore();
}

void arc(QPainter& p, QPointF centre, qreal radius, qreal startDegrees, qreal spanDegrees) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // drawArc() counts in sixteenths of a degree: 45 becomes 720.
    p.drawArc(box, qRound(startDegrees * 16), qRound(spanDegrees * 16));
}

void drawWifi(QPainter& p) {
    const QPointF centre(12, 19);
    for (qreal r : {4.5, 9.0, 13.5}) {
        arc(p, centre, r, 45, 90);
    }
    // The saved pen is needed again after the dot: wifiOff draws its slash with it.
    p.save();
    const QColor color = p.pen().color();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, 1.7, 1.7);
    p.restore();
}

void paint(QPainter& p, OfflineIcon icon, const QColor& color) {
    QPen pen(color, 2.0);
    // The round cap also makes drawPoint() leave a round dot as wide as the pen, used for the
    // storage lights and the error mark.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF middle(12, 12);
    switch (icon) {
        case OfflineIcon::wifi:
            drawWifi(p);
            break;
        case OfflineIcon::wifiOff:
            drawWifi(p);
            p.drawLine(QPointF(4, 3.5), QPointF(20, 21));
            break;
        case OfflineIcon::clock:
            p.drawEllipse(middle, 9, 9);
            p.drawLine(middle, QPointF(12, 7));
            p.drawLine(middle, QPointF(15.5, 14));
            break;
        case OfflineIcon::sync:
            // The arcs cover 30 to 160 and 210 to 340 degrees, leaving two gaps of 50. Each head
            // sits at its arc's start and points clockwise, into the gap.
            arc(p, middle, 7.5, 30, 130);
            arc(p, middle, 7.5, 210, 130);
            arrowHead(p, middle, 7.5, 30, true);
            arrowHead(p, middle, 7.5, 210, true);
            break;
        case OfflineIcon::refresh:
            arc(p, middle, 7.5, 60, 290);
            arrowHead(p, middle, 7.5, 60, false);
            break;
        case OfflineIcon::storage:
            for (qreal top : {3.5, 9.75, 16.0}) {
                p.drawRoundedRect(QRectF(4, top, 16, 4.5), 1.5, 1.5);
                p.drawPoint(QPointF(7, top + 2.25));
            }
            break;
        case OfflineIcon::trash:
            p.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
            p.drawPolyline(QPolygonF(
                {QPointF(9.5, 6.5), QPointF(9.5, 4), QPointF(14.5, 4), QPointF(14.5, 6.5)}));
            p.drawPolyline(QPolygonF(
                {QPointF(6.5, 6.5), QPointF(7.5, 20.5), QPointF(16.5, 20.5), QPointF(17.5, 6.5)}));
            p.drawLine(QPointF(10.2, 10), QPointF(10.2, 17));
            p.drawLine(QPointF(13.8, 10), QPointF(13.8, 17));
            break;
        // The braces give the local pen its own scope; without them the next case label would jump
        // over its initialisation.
        case OfflineIcon::error: {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(middle, 10, 10);
            QPen mark(Qt::white, 2.4);
            mark.setCapStyle(Qt::RoundCap);
            p.setPen(mark);
            p.drawLine(QPointF(12, 6.8), QPointF(12, 13));
            p.drawPoint(QPointF(12, 17));
            break;
        }
        case OfflineIcon::back:
            p.drawLine(QPointF(19, 12), QPointF(5, 12));
            p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
            break;
    }
}

QPixmap canvas(int size, qreal ratio) {
    // Rounded up so that a fractional ratio cuts nothing off: size 18 at 1.25 needs 22.5, so 23
    // pixels.
    QPixmap pixmap(qCeil(size * ratio), qCeil(size * ratio));
    // With the ratio set, painters on this pixmap work in logical units, so callers scale by size
    // alone.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap OfflineIcons::pixmap(OfflineIcon icon, const QColor& color, int size, qreal ratio) {
    QPixmap result = canvas(size, ratio);
    QPainter p(&result);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    paint(p, icon, color);
    return result;
}

QIcon OfflineIcons::icon(OfflineIcon icon, const QColor& color, int size) {
    QIcon result;
    result.addPixmap(pixmap(icon, color, size, 1.0));
    result.addPixmap(pixmap(icon, color, size, 2.0));
    // Disabled buttons show the same drawing, faded.
    QColor faded = color;
    faded.setAlphaF(0.38);
    result.addPixmap(pixmap(icon, faded, size, 2.0), QIcon::Disabled);
    return result;
}

QIcon OfflineIcons::spinner(const QColor& color, int size, int angle) {
    QPixmap frame = canvas(size, 2.0);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    QPen pen(color, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Positive angles run counterclockwise, so the minus makes a growing angle turn the arc
    // clockwise. The 270 degree span leaves a quarter open.
    arc(p, QPointF(12, 12), 8, -angle, 270);
    // The painter must let go of the pixmap before it is copied into the icon.
    p.end();
    QIcon result;
    result.addPixmap(frame, QIcon::Normal);
    // The same frame serves the disabled state, or Qt would derive a greyed one for a disabled
    // button.
    result.addPixmap(frame, QIcon::Disabled);
    return result;
}
