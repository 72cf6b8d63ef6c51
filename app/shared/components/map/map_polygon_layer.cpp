/*
 * Builds a path per polygon in zoom-0 world coordinates and paints or hit-tests it. One way of
 * painting transforms these paths directly; the other keeps copies scaled and stroked for one
 * scale and pixel ratio, which suits many blocks drawn at the same zoom. The scaled list runs
 * parallel to the shapes, so replacing the polygons must also drop it.
 */
#include "shared/components/map/map_polygon_layer.h"

#include "shared/components/map/map_camera.h"
#include "shared/components/map/web_mercator.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

void MapPolygonLayer::setPolygons(const QList<MapPolygon>& polygons) {
    shapes_.clear();
    scaled_.clear();
    // No real scale is negative, so the next block paint is forced to rebuild the cache.
    scaledFor_ = -1.0;
    shapes_.reserve(polygons.size());
    for (const MapPolygon& polygon : polygons) {
        Shape shape;
        shape.path.setFillRule(Qt::OddEvenFill);
        QList<GeoPoint> all;
        for (const QList<GeoPoint>& ring : polygon.rings) {
            // Fewer than three points enclose no area. A polygon left without rings still gets a
            // shape, which keeps list positions equal to the caller's.
            if (ring.size() < 3) {
                continue;
            }
            QPolygonF outline;
            outline.reserve(ring.size() + 1);
            for (const GeoPoint& point : ring) {
                outline.append(WebMercator::project(point));
            }
            // Repeating the first point closes the ring, so its last edge is stroked too.
            outline.append(outline.front());
            shape.path.addPolygon(outline);
            all.append(ring);
        }
        // The fallback box holds no point: its south edge is 1 and its north edge -1, so a
        // latitude is either below the one or above the other.
        shape.bounds = GeoBox::around(all).value_or(GeoBox{1, 1, -1, -1});
        shape.fill = polygon.fill;
        shape.stroke = polygon.stroke;
        shape.strokeWidth = polygon.strokeWidth;
        shapes_.append(std::move(shape));
    }
}

void MapPolygonLayer::paint(QPainter& painter, const MapCamera& camera) const {
    paint(painter, camera.worldTransform());
}

void MapPolygonLayer::paint(QPainter& painter, const QTransform& worldToPainter) const {
    if (shapes_.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Combined with the painter's own transform rather than replacing it, so an offset the caller
    // has set still counts.
    painter.setTransform(worldToPainter, true);
    for (const Shape& shape : shapes_) {
        QPen pen(shape.stroke, shape.strokeWidth);
        // A cosmetic pen ignores the transform; otherwise the outline would thicken with the zoom.
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(shape.fill);
        painter.drawPath(shape.path);
    }
    painter.restore();
}

// Fills the mutable cache from const paints, so paints of one layer must not run at the same time.
// One scale is kept: alternating between two rebuilds the paths at each change.
void MapPolygonLayer::scaleTo(double scale, double pixelRatio) const {
    if (scale == scaledFor_ && pixelRatio == scaledRatio_) {
        return;
    }
    scaledFor_ = scale;
    scaledRatio_ = pixelRatio;
    scaled_.clear();
    scaled_.reserve(shapes_.size());
    const QTransform toScaled = QTransform::fromScale(scale, scale);
    for (const Shape& shape : shapes_) {
        Scaled scaled;
        scaled.area = toScaled.map(shape.path);
        scaled.area.setFillRule(Qt::OddEvenFill);
        // The pen is cosmetic: its width is in device pixels whatever the picture's ratio.
        QPainterPathStroker stroker;
        // A width of 1.6 at a ratio of 2 becomes 0.8 logical units, again 1.6 device pixels.
        stroker.setWidth(shape.strokeWidth / pixelRatio);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        scaled.outline = stroker.createStroke(scaled.area);
        scaled.bounds = scaled.outline.boundingRect() | scaled.area.boundingRect();
        scaled_.append(std::move(scaled));
    }
}

void MapPolygonLayer::paint(QPainter& painter, double scale, const QRectF& area) const {
    if (shapes_.isEmpty()) {
        return;
    }
    // The cache must be ready before the loop, which reads scaled_ with the indices of shapes_.
    scaleTo(scale, painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < shapes_.size(); ++i) {
        const Scaled& scaled = scaled_[i];
        if (!scaled.bounds.intersects(area)) {
            continue;
        }
        painter.fillPath(scaled.area, shapes_[i].fill);
        // The outline is already a closed area, so it is filled with the stroke colour, after the
        // fill and therefore over it.
        painter.fillPath(scaled.outline, shapes_[i].stroke);
    }
    painter.restore();
}

QList<int> MapPolygonLayer::hitTest(const GeoPoint& point) const {
    QList<int> hits;
    const QPointF world = WebMercator::project(point);
    for (int i = int(shapes_.size()) - 1; i >= 0; --i) {
        const Shape& shape = shapes_[i];
        // The box is tested in degrees and the path in world coordinates; the cheap box test
        // spares most path tests for scattered shapes.
        if (shape.bounds.contains(point) && shape.path.contains(world)) {
            hits.append(i);
        }
    }
    return hits;
}
