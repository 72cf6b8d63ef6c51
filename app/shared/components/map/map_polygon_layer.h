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
    QList<Shape> shapes_;
};
