/*
 * Converts between geographic positions, zoom-0 world coordinates and screen pixels. The centre is
 * held both as degrees and as a world point, and setCenterWorld writes the two together, so
 * panning, zooming and fitting go through it. Zoom enters the arithmetic through scale(), which
 * doubles with each whole step.
 */
#include "shared/components/map/map_camera.h"

#include "shared/components/map/web_mercator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWorld = WebMercator::kTileSize;

}  // namespace

MapCamera::MapCamera(GeoPoint center, double zoom, QSizeF viewport) : viewport_(viewport) {
    setZoom(zoom);
    setCenter(center);
}

double MapCamera::scale() const {
    return std::exp2(zoom_);
}

void MapCamera::setCenter(GeoPoint center) {
    setCenterWorld(WebMercator::project(center));
}

// Wraps x into one world width and clamps y, since the world repeats sideways but not vertically.
// The degrees are derived from the corrected point, so both forms of the centre agree.
void MapCamera::setCenterWorld(QPointF world) {
    double x = std::fmod(world.x(), kWorld);
    if (x < 0) {
        x += kWorld;
    }
    const double y = std::clamp(world.y(), 0.0, kWorld);
    centerWorld_ = {x, y};
    center_ = WebMercator::unproject(centerWorld_);
}

void MapCamera::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
}

QPointF MapCamera::worldToScreen(const QPointF& world) const {
    // With the centre at 0.95 of the world's width and a point at 0.05, dx is -0.9 widths;
    // rounding adds one width back, and the point lands 0.1 to the right.
    double dx = world.x() - centerWorld_.x();
    // The nearest copy of the world: never more than half a world away from the centre.
    dx -= kWorld * std::round(dx / kWorld);
    const double s = scale();
    return {viewport_.width() / 2 + dx * s,
            viewport_.height() / 2 + (world.y() - centerWorld_.y()) * s};
}

QPointF MapCamera::toScreen(const GeoPoint& point) const {
    return worldToScreen(WebMercator::project(point));
}

QPointF MapCamera::screenToWorld(const QPointF& screen) const {
    const double s = scale();
    return {centerWorld_.x() + (screen.x() - viewport_.width() / 2) / s,
            centerWorld_.y() + (screen.y() - viewport_.height() / 2) / s};
}

GeoPoint MapCamera::toGeo(const QPointF& screen) const {
    return WebMercator::unproject(screenToWorld(screen));
}

// QTransform applies the last call first: the centre moves to the origin, is scaled, then goes to
// the middle of the view. No nearest copy is chosen here, unlike in worldToScreen.
QTransform MapCamera::worldTransform() const {
    const double s = scale();
    QTransform t;
    t.translate(viewport_.width() / 2, viewport_.height() / 2);
    t.scale(s, s);
    t.translate(-centerWorld_.x(), -centerWorld_.y());
    return t;
}

void MapCamera::panBy(const QPointF& screenDelta) {
    const double s = scale();
    setCenterWorld(centerWorld_ - screenDelta / s);
}

void MapCamera::zoomAround(const QPointF& screen, double zoom) {
    // The anchor must be read before setZoom, while the old scale still says what lies under the
    // pointer.
    const QPointF anchor = screenToWorld(screen);
    setZoom(zoom);
    const double s = scale();
    const QPointF offset = screen - QPointF(viewport_.width() / 2, viewport_.height() / 2);
    setCenterWorld(anchor - offset / s);
}

void MapCamera::fit(const GeoBox& box, double padding) {
    const QPointF southWest = WebMercator::project(box.southWest());
    QPointF northEast = WebMercator::project(box.northEast());
    // Moving the east edge one world to the right makes the width positive; setCenterWorld wraps
    // the resulting middle back.
    if (box.crossesAntimeridian()) {
        northEast.rx() += kWorld;
    }
    // The floor keeps a single-point box from dividing by zero; its huge ratio is then clamped to
    // kMaxZoom.
    const double width = std::max(northEast.x() - southWest.x(), 1e-9);
    const double height = std::max(southWest.y() - northEast.y(), 1e-9);
    const double roomX = std::max(viewport_.width() - 2 * padding, 1.0);
    const double roomY = std::max(viewport_.height() - 2 * padding, 1.0);
    // The tighter axis decides: 720 by 520 pixels of room for a box of 10 by 5 gives min(72, 104),
    // a zoom of about 6.17.
    setZoom(std::log2(std::min(roomX / width, roomY / height)));
    setCenterWorld({(southWest.x() + northEast.x()) / 2, (southWest.y() + northEast.y()) / 2});
}
