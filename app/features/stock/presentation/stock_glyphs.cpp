/*
 * Draws the stock's glyphs with QPainter instead of loading images, so they take the colour and
 * size asked for. ofMovementType() picks a glyph from a movement's type, paint() draws it in a
 * box, and icon() runs paint() on transparent pixmaps to make a QIcon. Measures are fractions of
 * the box's shorter side, so a glyph keeps its proportions at any size, apart from a minimum line
 * width.
 */
#include "features/stock/presentation/stock_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// A straight arrow from `from` to `to` with its head at `to`.
void arrow(QPainter& p, QPointF from, QPointF to, double head) {
    // The head is two strokes at 45 degrees, each ending `head` behind the tip and `head` to one
    // side. In a 20-pixel box the down arrow runs from (10,3) to (10,17) with a head of 5, so its
    // strokes end at (5,12) and (15,12). The two points must differ, as their distance is a
    // divisor.
    p.drawLine(from, to);
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-direction.y(), direction.x());
    const QPointF back = to - direction * head;
    p.drawLine(to, back + normal * head);
    p.drawLine(to, back - normal * head);
}

}  // namespace

StockGlyphs::Glyph StockGlyphs::ofMovementType(const QString& type) {
    if (type == u"entree") {
        return Glyph::arrowDown;
    }
    if (type == u"sortie") {
        return Glyph::arrowUp;
    }
    if (type == u"transfert") {
        return Glyph::swap;
    }
    if (type == u"ajustement") {
        return Glyph::sliders;
    }
    return Glyph::dot;
}

void StockGlyphs::paint(QPainter& p, Glyph glyph, const QRectF& box, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(box.width(), box.height());
    // The largest centred square, so a wide or tall box does not stretch the drawing.
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    // Lines grow with the glyph, about 1.8 at a side of 20, but stay at 1.5 for sides under 16.5.
    QPen pen(colour, std::max(1.5, s / 11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double x0 = r.left() + s * 0.2;
    const double x1 = r.right() - s * 0.2;
    const double cx = r.center().x();
    const double head = s * 0.25;
    switch (glyph) {
        case Glyph::arrowDown:
            arrow(p, {cx, r.top() + s * 0.15}, {cx, r.bottom() - s * 0.15}, head);
            break;
        case Glyph::arrowUp:
            arrow(p, {cx, r.bottom() - s * 0.15}, {cx, r.top() + s * 0.15}, head);
            break;
        case Glyph::swap:
            arrow(p, {x0, r.top() + s * 0.33}, {x1, r.top() + s * 0.33}, head * 0.8);
            arrow(p, {x1, r.top() + s * 0.67}, {x0, r.top() + s * 0.67}, head * 0.8);
            break;
        case Glyph::sliders: {
            const double rows[] = {0.25, 0.5, 0.75};
            const double knobs[] = {0.65, 0.35, 0.55};
            for (int i = 0; i < 3; ++i) {
                const double y = r.top() + s * rows[i];
                p.drawLine(QPointF(x0 - s * 0.05, y), QPointF(x1 + s * 0.05, y));
                // Filled for the knob alone; the brush is emptied again after it.
                p.setBrush(colour);
                p.drawEllipse(QPointF(r.left() + s * knobs[i], y), s * 0.08, s * 0.08);
                p.setBrush(Qt::NoBrush);
            }
            break;
        }
        case Glyph::dot:
            // Without a pen the dot is exactly 60% of the side wide; an outline would enlarge it.
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(r.center(), s * 0.3, s * 0.3);
            break;
    }
    p.restore();
}

QIcon StockGlyphs::icon(Glyph glyph, const QColor& colour, int size) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, glyph, QRectF(0, 0, size * scale, size * scale), colour);
        painter.end();
        // Set after painting, since paint() was given the box in real pixels: for size 20 the
        // second pixmap is 40 pixels wide and painted over all 40. With the ratio set first, the
        // painter would count in units of two pixels and most of the glyph would fall outside.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}
