#pragma once

#include "shared/components/map/geo_point.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include <optional>

class MapCamera;
class QPainter;

// One marker: a picture drawn with its centre on a position. Markers of the same look should
// share one pixmap (drawn once by the caller), so ten thousand cost ten thousand blits.
struct MapMarker {
    // A marker without a position keeps its place in the list (its index) but is never drawn or
    // hit: a point the server gave no coordinates for does not belong at 0°, 0°.
    std::optional<GeoPoint> position;
    QPixmap pixmap;
    // Hit radius around the centre, in pixels; 0: half the pixmap's width.
    double hitRadius = 0.0;
    // A marker that only shows something (a placed pin) lets clicks through to the map.
    bool clickable = true;
};

// Markers drawn in list order (a later one over an earlier one), only those whose picture meets
// the view. Positions are projected once, when the markers are set.
class MapMarkerLayer {
  public:
    void setMarkers(QList<MapMarker> markers);
    // Replaces one marker's picture (a selected marker grows) without projecting the list again.
    void setPixmap(int index, const QPixmap& pixmap);
    int count() const { return int(markers_.size()); }
    // Where a marker's picture lies on the world scaled by `scale`; none without a position.
    std::optional<QRectF> scaledBox(int index, double scale) const;

    // Returns how many markers were drawn.
    int paint(QPainter& painter, const MapCamera& camera) const;
    // Draws the markers that meet `area`, a rectangle of the world scaled by `scale` (zoom-0 world
    // coordinates times 2^zoom), in those coordinates: the blocks of a cached picture of the layer.
    int paint(QPainter& painter, double scale, const QRectF& area) const;
    // How many markers meet the view.
    int countInView(const MapCamera& camera) const;
    // The topmost marker whose hit circle holds the screen point.
    std::optional<int> hitTest(const QPointF& screen, const MapCamera& camera) const;

  private:
    struct Placed {
        MapMarker marker;
        std::optional<QPointF> world;
    };
    QList<Placed> markers_;
};
