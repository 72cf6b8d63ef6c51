#pragma once

#include "shared/components/map/geo_box.h"
#include "shared/components/map/geo_point.h"

#include <QColor>
#include <QList>
#include <QPainterPath>

class MapCamera;
class QPainter;
class QTransform;

// One filled shape of the map: its rings (outer outlines and holes, in any order) make one
// even-odd path, so a hole is neither painted nor hit.
struct MapPolygon {
    QList<QList<GeoPoint>> rings;
    QColor fill;
    QColor stroke;
    double strokeWidth = 1.6;
};

// Filled shapes drawn in list order (a later one over an earlier one). Each shape's path is built
// once, in zoom-0 world coordinates, when the shapes are set; painting only transforms it.
class MapPolygonLayer {
  public:
    void setPolygons(const QList<MapPolygon>& polygons);
    int count() const { return int(shapes_.size()); }

    void paint(QPainter& painter, const MapCamera& camera) const;
    // With any mapping of zoom-0 world coordinates to the painter's (a cached picture's).
    void paint(QPainter& painter, const QTransform& worldToPainter) const;
    // Draws the shapes that meet `area`, a rectangle of the world scaled by `scale` (zoom-0 world
    // coordinates times 2^zoom), in those coordinates: the blocks of a cached picture. The shapes
    // are scaled and their outlines stroked once per scale (and pixel ratio) and kept, so a block
    // only fills the few paths that meet it; stroking every outline into every block was most of
    // a map's first paint.
    void paint(QPainter& painter, double scale, const QRectF& area) const;
    // The positions (in the list set) of the shapes holding the point, the one drawn last first.
    QList<int> hitTest(const GeoPoint& point) const;

  private:
    struct Shape {
        QPainterPath path;
        GeoBox bounds;
        QColor fill;
        QColor stroke;
        double strokeWidth = 1.6;
    };
    // A shape at one scale: its area and its stroked outline, both only filled when painted.
    struct Scaled {
        QPainterPath area;
        QPainterPath outline;
        QRectF bounds;  // the outline's, which holds the area's
    };
    void scaleTo(double scale, double pixelRatio) const;

    QList<Shape> shapes_;
    mutable QList<Scaled> scaled_;
    mutable double scaledFor_ = -1.0;
    mutable double scaledRatio_ = -1.0;
};
