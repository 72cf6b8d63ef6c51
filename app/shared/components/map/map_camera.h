#pragma once

#include "shared/components/map/geo_box.h"
#include "shared/components/map/geo_point.h"

#include <QPointF>
#include <QSizeF>
#include <QTransform>

// Where a map looks: a centre, a fractional zoom and the size of the view. No rotation. Screen
// coordinates have (0, 0) at the view's top-left corner.
class MapCamera {
  public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 19.0;

    MapCamera() = default;
    MapCamera(GeoPoint center, double zoom, QSizeF viewport);

    GeoPoint center() const { return center_; }
    double zoom() const { return zoom_; }
    QSizeF viewport() const { return viewport_; }
    // Screen pixels per zoom-0 world pixel.
    double scale() const;
    // The centre in zoom-0 world coordinates.
    QPointF centerWorld() const { return centerWorld_; }

    void setCenter(GeoPoint center);
    void setZoom(double zoom);
    void setViewport(QSizeF viewport) { viewport_ = viewport; }

    // The copy of the point nearest the centre (the world repeats east and west).
    QPointF toScreen(const GeoPoint& point) const;
    QPointF worldToScreen(const QPointF& world) const;
    GeoPoint toGeo(const QPointF& screen) const;
    QPointF screenToWorld(const QPointF& screen) const;
    // Zoom-0 world coordinates to screen, for paths built once in world coordinates.
    QTransform worldTransform() const;

    // Moves the content by a screen offset (a drag to the right shows what lies west).
    void panBy(const QPointF& screenDelta);
    // Zooms keeping the geographic point under `screen` where it is.
    void zoomAround(const QPointF& screen, double zoom);
    // Centres the box and picks the largest zoom at which it fits inside the view less `padding`
    // on every side.
    void fit(const GeoBox& box, double padding);

    bool operator==(const MapCamera&) const = default;

  private:
    void setCenterWorld(QPointF world);

    GeoPoint center_;
    QPointF centerWorld_;
    double zoom_ = kMinZoom;
    QSizeF viewport_;
};
