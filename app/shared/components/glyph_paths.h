#pragma once

// Small path builders shared by the painted glyph sets, drawn on a 24 x 24 grid.

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace glyph {

inline QPainterPath circle(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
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

inline void stroke(QPainter& p, const QPainterPath& path) {
    p.strokePath(path, p.pen());
}

inline void fill(QPainter& p, const QPainterPath& path) {
    p.fillPath(path, p.pen().brush());
}

}  // namespace glyph
