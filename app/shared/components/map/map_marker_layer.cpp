/*
 * Keeps markers with their projected positions and draws, counts or hit-tests them. Two coordinate
 * systems are served: the screen of a camera, where a marker appears at its copy nearest the
 * centre, and the world at a given scale, used for blocks of a cached picture. Markers lacking a
 * position or a picture stay in the list but are skipped when drawing, counting and hit-testing,
 * so indices match the list that was set.
 */
#include "shared/components/map/map_marker_layer.h"

#include "shared/components/map/map_camera.h"
#include "shared/components/map/web_mercator.h"

#include <QPainter>
#include <QRectF>

namespace {

// Pixmap sizes are in device pixels; dividing by the ratio gives layout units, so a 48-pixel
// picture at a ratio of 2 takes up 24.
QSizeF logicalSize(const QPixmap& pixmap) {
    return QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
}

}  // namespace

void MapMarkerLayer::setMarkers(QList<MapMarker> markers) {
    markers_.clear();
    markers_.reserve(markers.size());
    for (MapMarker& marker : markers) {
        Placed placed;
        if (marker.position) {
            placed.world = WebMercator::project(*marker.position);
        }
        // The move comes after the projection, which still reads the marker's position.
        placed.marker = std::move(marker);
        markers_.append(std::move(placed));
    }
}

void MapMarkerLayer::setPixmap(int index, const QPixmap& pixmap) {
    // An index outside the list is ignored.
    if (index >= 0 && index < markers_.size()) {
        markers_[index].marker.pixmap = pixmap;
    }
}

int MapMarkerLayer::paint(QPainter& painter, const MapCamera& camera) const {
    const QRectF view(QPointF(0, 0), camera.viewport());
    int drawn = 0;
    for (const Placed& placed : markers_) {
        if (!placed.world || placed.marker.pixmap.isNull()) {
            continue;
        }
        const QSizeF size = logicalSize(placed.marker.pixmap);
        const QPointF centre = camera.worldToScreen(*placed.world);
        // The test uses the whole picture, so a marker whose centre lies just outside the view is
        // still drawn at the edge.
        const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
        if (!box.intersects(view)) {
            continue;
        }
        painter.drawPixmap(box.topLeft(), placed.marker.pixmap);
        ++drawn;
    }
    return drawn;
}

// Gives the box in the world's base copy, without the sideways repeats that the scaled paint adds.
// A caller redrawing this box has to allow for them.
std::optional<QRectF> MapMarkerLayer::scaledBox(int index, double scale) const {
    if (index < 0 || index >= markers_.size() || !markers_[index].world) {
        return std::nullopt;
    }
    const QSizeF size = logicalSize(markers_[index].marker.pixmap);
    const QPointF centre = *markers_[index].world * scale;
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

// The painter must already be mapped to scaled world coordinates. A picture lying across two
// blocks meets both areas and is drawn for both, which leaves no cut at the seam.
int MapMarkerLayer::paint(QPainter& painter, double scale, const QRectF& area) const {
    const double worldWidth = WebMercator::kTileSize * scale;
    int drawn = 0;
    for (const Placed& placed : markers_) {
        if (!placed.world || placed.marker.pixmap.isNull()) {
            continue;
        }
        const QSizeF size = logicalSize(placed.marker.pixmap);
        const QPointF centre = *placed.world * scale;
        // The world repeats east and west: a marker may show in a neighbouring copy.
        for (const double copy : {0.0, -worldWidth, worldWidth}) {
            // A picture 20 wide centred at x = 5 spans -5 to 15; its copy one world to the right
            // fills the 5 units missing at the right-hand edge. A marker drawn in two copies
            // counts twice.
            const QRectF box(centre + QPointF(copy - size.width() / 2, -size.height() / 2), size);
            if (box.intersects(area)) {
                painter.drawPixmap(box.topLeft(), placed.marker.pixmap);
                ++drawn;
            }
        }
    }
    return drawn;
}

// Applies the same conditions as the camera paint, so for the same camera both give the same
// number.
int MapMarkerLayer::countInView(const MapCamera& camera) const {
    const QRectF view(QPointF(0, 0), camera.viewport());
    int count = 0;
    for (const Placed& placed : markers_) {
        if (placed.world && !placed.marker.pixmap.isNull()) {
            const QSizeF size = logicalSize(placed.marker.pixmap);
            const QPointF centre = camera.worldToScreen(*placed.world);
            count +=
                QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size).intersects(view)
                    ? 1
                    : 0;
        }
    }
    return count;
}

std::optional<int> MapMarkerLayer::hitTest(const QPointF& screen, const MapCamera& camera) const {
    // Runs backwards because later markers are painted on top.
    for (int i = int(markers_.size()) - 1; i >= 0; --i) {
        const Placed& placed = markers_[i];
        if (!placed.world || placed.marker.pixmap.isNull() || !placed.marker.clickable) {
            continue;
        }
        const double radius = placed.marker.hitRadius > 0
                                  ? placed.marker.hitRadius
                                  : logicalSize(placed.marker.pixmap).width() / 2;
        const QPointF d = camera.worldToScreen(*placed.world) - screen;
        // Squared lengths avoid a root. With a radius of 12, an offset of (7, 9) gives 130 against
        // 144 and hits; (9, 9) gives 162 and misses.
        if (d.x() * d.x() + d.y() * d.y() <= radius * radius) {
            return i;
        }
    }
    return std::nullopt;
}
