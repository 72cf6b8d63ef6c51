#pragma once

// Small path builders shared by the painted glyph sets, drawn on a 24 x 24 grid, and the grid
// itself.

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace glyph {

inline QPainterPath circle(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

inline QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath p;
    p.addRoundedRect(rect, radius, radius);
    return p;
}

inline QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath p;
    bool first = true;
    for (const QPointF& point : points) {
        if (first) {
            p.moveTo(point);
            first = false;
        } else {
            p.lineTo(point);
        }
    }
    return p;
}

inline QPainterPath closed(std::initializer_list<QPointF> points) {
    QPainterPath p = polyline(points);
    p.closeSubpath();
    return p;
}

// An arc of the ellipse in `box`, from `start` degrees (counter-clockwise from 3 o'clock) over
// `sweep` degrees.
inline QPainterPath arc(const QRectF& box, double start, double sweep) {
    QPainterPath p;
    p.arcMoveTo(box, start);
    p.arcTo(box, start, sweep);
    return p;
}

// The outline of a shield, the base of several sets' glyphs.
inline QPainterPath shield() {
    QPainterPath p;
    p.moveTo(12, 2.8);
    p.lineTo(19.2, 5.8);
    p.lineTo(19.2, 11);
    p.cubicTo(19.2, 15.6, 16.2, 19.4, 12, 21.2);
    p.cubicTo(7.8, 19.4, 4.8, 15.6, 4.8, 11);
    p.lineTo(4.8, 5.8);
    p.closeSubpath();
    return p;
}

inline void stroke(QPainter& p, const QPainterPath& path) {
    p.strokePath(path, p.pen());
}

inline void fill(QPainter& p, const QPainterPath& path) {
    p.fillPath(path, p.pen().brush());
}

// A tower with its windows and a lower wing, on one ground line.
inline void building(QPainter& p) {
    QPainterPath tower;
    tower.addRect(QRectF(4, 4, 9, 16));
    stroke(p, tower);
    stroke(p, polyline({{13, 9}, {20, 9}, {20, 20}, {2.5, 20}}));
    for (double y : {7.5, 11.0, 14.5}) {
        fill(p, circle(6.8, y, 1.1));
        fill(p, circle(10.2, y, 1.1));
    }
    fill(p, circle(16.5, 12.5, 1.1));
    fill(p, circle(16.5, 16, 1.1));
}

// Runs `draw` on the 24 x 24 grid scaled into `box`, with the pen every set draws with: `colour`,
// 2 units wide, round ends and joins, and no brush.
template <typename Draw>
void paintOnGrid(QPainter& painter, const QRectF& box, const QColor& colour, Draw&& draw) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    painter.restore();
}

}  // namespace glyph
