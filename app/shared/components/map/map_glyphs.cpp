/*
 * Draws the map's glyphs as vectors on a 24-unit grid, stretched to the box the caller gives. The
 * icon and pixmap forms both go through the same paint routine, so a glyph has one drawing
 * whatever its use.
 */
#include "shared/components/map/map_glyphs.h"

#include "shared/components/painted_icon_engine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

QPainterPath pinPath() {
    // Material's "place": a drop pointing down with a round hole.
    QPainterPath path;
    path.moveTo(12, 2);
    path.cubicTo(8.13, 2, 5, 5.13, 5, 9);
    path.cubicTo(5, 14.25, 12, 22, 12, 22);
    path.cubicTo(12, 22, 19, 14.25, 19, 9);
    path.cubicTo(19, 5.13, 15.87, 2, 12, 2);
    path.closeSubpath();
    path.addEllipse(QPointF(12, 9), 2.5, 2.5);
    // The circle lies inside the drop, so odd-even filling leaves it empty whichever way the two
    // outlines run.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

}  // namespace

void MapGlyphs::paint(QPainter& painter, MapGlyph glyph, const QRectF& box, const QColor& colour) {
    // The save and the restore at the end keep the caller's transform, pen and brush unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // The pen is scaled with the grid: its 2 units become 4 pixels in a box 48 pixels wide. A box
    // that is not square stretches the glyph.
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    QPen pen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (glyph) {
        case MapGlyph::locationPin:
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawPath(pinPath());
            break;
        case MapGlyph::map: {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QPolygonF outline{{3, 6},   {9, 4},   {15, 6}, {21, 4},
                                    {21, 18}, {15, 20}, {9, 18}, {3, 20}};
            painter.drawPolygon(outline);
            // The two folds join the outline's top and bottom corners at x = 9 and x = 15, so they
            // must move with those corners.
            painter.drawLine(QPointF(9, 4), QPointF(9, 18));
            painter.drawLine(QPointF(15, 6), QPointF(15, 20));
            break;
        }
        case MapGlyph::touch:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock: this one runs from 20° to 160°, over the top of the finger.
            painter.drawArc(QRectF(5, 2, 10, 10), 20 * 16, 140 * 16);
            painter.drawLine(QPointF(10, 8), QPointF(10, 16));
            painter.drawLine(QPointF(10, 16), QPointF(7.5, 14));
            painter.drawPolyline(QPolygonF{{10, 11}, {17, 12.5}, {17, 18}, {15, 22}, {11, 22}});
            painter.drawLine(QPointF(11, 22), QPointF(7.5, 14));
            break;
    }
    painter.restore();
}

// Hands over the paint function rather than a finished picture, so its signature has to match what
// glyphIcon accepts.
QIcon MapGlyphs::icon(MapGlyph glyph, const QColor& colour) {
    return PaintedIconEngine::glyphIcon(&MapGlyphs::paint, glyph, colour);
}

QPixmap MapGlyphs::pixmap(MapGlyph glyph, int size, const QColor& colour, qreal devicePixelRatio) {
    // The backing store is in device pixels: size 24 at a ratio of 2 makes 48 by 48. Once the
    // ratio is set on the pixmap, the painter below works in logical units and the box stays 24
    // wide.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, so it is cleared before the glyph goes on.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, glyph, QRectF(0, 0, size, size), colour);
    return pixmap;
}
