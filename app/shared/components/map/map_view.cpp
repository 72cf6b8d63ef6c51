/*
 * Draws a map in three layers (tiles, shapes with markers, credit line) and turns mouse, wheel,
 * pinch and key input into camera moves or click signals. Input handlers change camera_ and end in
 * cameraMoved(), which schedules a paint; the paint derives everything from the camera and tells
 * the tile loader what is in view, and each loaded tile schedules another paint. Shapes and
 * markers are cached as blocks in overlay_, with previous_ standing in while new blocks are drawn.
 * The state is shared without locks, so all of it belongs to the UI thread.
 */
#include "shared/components/map/map_view.h"

#include "shared/components/animation_ticker.h"
#include "shared/components/map/map_tile_loader.h"
#include "shared/components/map/web_mercator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

const QColor kBackground(0xE8, 0xE6, 0xE1);

// The UI thread's own time in milliseconds: a busy machine's other processes do not shorten the
// budget of a paint.
double threadMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
#else
    // Without a thread clock this falls back to wall time since the first call, so only
    // differences between two readings mean anything.
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    return double(clock.nsecsElapsed()) / 1e6;
#endif
}

}  // namespace

MapView::MapView(std::shared_ptr<MapTileLoader> tiles, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)) {
    setFocusPolicy(Qt::StrongFocus);
    // Hovering needs move events while no button is held, which Qt sends only with tracking on.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    camera_.setViewport(size());
    clock_.start();
    // Without a loader the map still works, showing the background and the overlay.
    if (tiles_) {
        connect(tiles_.get(), &MapTileLoader::tileLoaded, this, [this] { update(); });
    }
}

MapView::~MapView() = default;

void MapView::setCamera(GeoPoint center, double zoom) {
    // A glide left running would pan away from the new position on its next tick.
    stopGlide();
    camera_.setZoom(zoom);
    camera_.setCenter(center);
    cameraMoved();
}

void MapView::fitBounds(const GeoBox& box, double padding) {
    stopGlide();
    camera_.fit(box, padding);
    cameraMoved();
}

void MapView::setPolygons(const QList<MapPolygon>& polygons) {
    polygons_.setPolygons(polygons);
    retireOverlay();
    // The stored indices refer to the old list. No signal goes out here; the next mouse move
    // compares its hits with an empty list.
    hovered_.clear();
    update();
}

void MapView::setMarkers(QList<MapMarker> markers) {
    markers_.setMarkers(std::move(markers));
    retireOverlay();
    update();
}

void MapView::setMarkerPixmap(int index, const QPixmap& pixmap) {
    // Only the blocks under the old or the new picture are drawn again (a selected marker grows).
    const std::optional<QRectF> before = markers_.scaledBox(index, overlayScale_);
    markers_.setPixmap(index, pixmap);
    const std::optional<QRectF> after = markers_.scaledBox(index, overlayScale_);
    // Width of the whole world at the overlay's scale, used to find the copies of a marker one
    // world to either side. At scale 4 it is 1024 pixels: a box from 1000 to 1030 also lies at -24
    // to 6, so blocks in columns -1 and 0 are dropped along with those in columns 3 and 4.
    const double worldWidth = WebMercator::kTileSize * overlayScale_;
    for (const std::optional<QRectF>& box : {before, after}) {
        if (!box) {
            continue;
        }
        for (auto it = overlay_.begin(); it != overlay_.end();) {
            const QRectF block(it.key() * WebMercator::kTileSize,
                               QSizeF(WebMercator::kTileSize, WebMercator::kTileSize));
            const bool under = block.intersects(*box) ||
                               block.intersects(box->translated(worldWidth, 0)) ||
                               block.intersects(box->translated(-worldWidth, 0));
            it = under ? overlay_.erase(it) : std::next(it);
        }
    }
    // An older picture of these blocks would show the marker as it was.
    previous_.clear();
    update();
}

void MapView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    // Rounded corners show what lies behind the map.
    setAttribute(Qt::WA_OpaquePaintEvent, radius <= 0);
    update();
}

void MapView::cameraMoved() {
    update();
    emit cameraChanged();
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize changes the viewport without emitting cameraChanged.
    camera_.setViewport(size());
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (cornerRadius_ > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
        painter.setClipPath(clip);
    }
    // Painted over the full widget, as WA_OpaquePaintEvent requires for square corners; it shows
    // wherever neither a tile nor an ancestor is loaded.
    painter.fillRect(rect(), kBackground);
    paintTiles(painter);
    paintOverlay(painter);

    if (tiles_ && !tiles_->config().attribution.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        const QString text = tiles_->config().attribution;
        const QRectF box = QFontMetricsF(font).boundingRect(text).adjusted(-4, -1, 4, 1);
        const QRectF placed(QPointF(width() - box.width(), height() - box.height()), box.size());
        painter.fillRect(placed, QColor(255, 255, 255, 190));
        painter.setPen(QColor(0x44, 0x44, 0x44));
        painter.drawText(placed, Qt::AlignCenter, text);
    }
}

// Works in pixels of the nearest whole zoom level z and scales the result by k. At zoom 12.4, z is
// 12, k is about 1.32 and a tile covers about 337.8 screen pixels; at 12.6, z is 13, k is about
// 0.76 and a tile covers about 194. Loaded tiles are drawn directly, missing ones through an
// ancestor, and the list of all tiles in view goes to the loader at the end.
void MapView::paintTiles(QPainter& painter) {
    if (!tiles_) {
        return;
    }
    const int z = std::clamp(int(std::lround(camera_.zoom())), 0, int(MapCamera::kMaxZoom));
    // Screen pixels per pixel of level z: 1 at whole zooms, between 0.71 and 1.41 otherwise.
    const double k = std::exp2(camera_.zoom() - z);
    const double levelScale = std::exp2(z);
    const QPointF centre = camera_.centerWorld() * levelScale;
    const QPointF half(width() / 2.0, height() / 2.0);
    // The view measured in level pixels: an 800 pixel wide view at k = 1.32 spans about 606 of
    // them.
    const QRectF levelView(centre - half / k, QSizeF(width(), height()) / k);
    QList<MapTileKey> keys = WebMercator::tilesIn(levelView, z);
    // Nearest to the centre first, because the loader fetches in list order. The columns are not
    // wrapped yet, so distances stay right across the 180° meridian.
    std::sort(keys.begin(), keys.end(), [&](const MapTileKey& a, const MapTileKey& b) {
        const QPointF da = QPointF((a.x + 0.5) * 256, (a.y + 0.5) * 256) - centre;
        const QPointF db = QPointF((b.x + 0.5) * 256, (b.y + 0.5) * 256) - centre;
        return da.x() * da.x() + da.y() * da.y() < db.x() * db.x() + db.y() * db.y();
    });

    painter.save();
    const bool scaled = std::abs(k - 1.0) > 1e-6;
    if (scaled) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    const double side = WebMercator::kTileSize * k;
    // Resized tiles are valid for one side length only; at whole zooms they are not needed at all.
    if (int(std::ceil(side)) != scaledSide_ || !scaled) {
        scaledTiles_.clear();
        scaledSide_ = int(std::ceil(side));
    }
    QList<MapTileKey> wanted;
    wanted.reserve(keys.size());
    for (const MapTileKey& key : keys) {
        const QPointF topLeft =
            (QPointF(key.x, key.y) * WebMercator::kTileSize - centre) * k + half;
        // Whole pixels on both edges, so neighbouring tiles leave no hairline between them.
        const QRectF target(
            QPointF(std::floor(topLeft.x()), std::floor(topLeft.y())),
            QPointF(std::floor(topLeft.x() + side), std::floor(topLeft.y() + side)));
        // The address wraps around the world while the target keeps the unwrapped column, so a
        // tile past the 180° meridian is fetched by its real column and drawn where it is seen.
        const MapTileKey address{z, WebMercator::wrapColumn(key.x, z), key.y};
        wanted.append(address);
        if (const QPixmap* pixmap = tiles_->find(address)) {
            if (!scaled) {
                painter.drawPixmap(target.topLeft(), *pixmap);
                continue;
            }
            // The lookup inserts a null pixmap for a new address, which marks it as not resized
            // yet.
            QPixmap& resized = scaledTiles_[address];
            if (resized.isNull()) {
                resized = pixmap->scaled(QSize(scaledSide_, scaledSide_), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
            }
            // One pixel wider than some targets: neighbours overlap rather than leave a seam.
            painter.drawPixmap(target.topLeft(), resized);
            continue;
        }
        // While the tile loads, the nearest loaded ancestor stands in, scaled up.
        MapTileKey ancestor = address;
        for (int up = 1; up <= std::min(z, 8); ++up) {
            ancestor = ancestor.parent();
            const QPixmap* pixmap = tiles_->find(ancestor);
            if (!pixmap) {
                continue;
            }
            // The share of the ancestor that covers this tile. For x 13, y 6 and two levels up,
            // the ancestor is 3, 1 and the mask is 3, giving offsets 1 and 2; with a 256 pixel
            // picture the source is the 64 pixel square at 64, 128. Eight levels up, that square
            // is down to one pixel.
            const double part = double(pixmap->width()) / (1 << up);
            const int mask = (1 << up) - 1;
            const QRectF source((address.x & mask) * part, (address.y & mask) * part, part, part);
            painter.drawPixmap(target, *pixmap, source);
            break;
        }
    }
    painter.restore();
    // Panning at a fixed fractional zoom would otherwise grow the cache without end. The slack
    // avoids trimming on each paint: with 20 tiles in view it starts above 56 entries.
    if (scaledTiles_.size() > 2 * wanted.size() + 16) {
        const QSet<MapTileKey> keep(wanted.cbegin(), wanted.cend());
        for (auto it = scaledTiles_.begin(); it != scaledTiles_.end();) {
            it = keep.contains(it.key()) ? std::next(it) : scaledTiles_.erase(it);
        }
    }
    // This replaces the loader's earlier list, so it must name the whole view, including tiles
    // already found; a running request left out would be stopped.
    tiles_->want(wanted);
}

void MapView::dropOverlay() {
    overlay_.clear();
    previous_.clear();
}

void MapView::retireOverlay() {
    // While blocks of the newest picture are still missing, the older one stays the stand-in.
    if (!overlay_.isEmpty() && (lastPaintComplete_ || previous_.isEmpty())) {
        previous_ = std::move(overlay_);
        previousScale_ = overlayScale_;
    }
    overlay_.clear();
    lastPaintComplete_ = false;
}

bool MapView::isOverlayComplete() const {
    if (polygons_.count() == 0 && markers_.count() == 0) {
        return true;
    }
    // overlayScale_ is set by painting, so after a zoom the answer is false until the next paint.
    if (camera_.scale() != overlayScale_) {
        return false;
    }
    QPoint corner;
    const QList<QPoint> blocks = blocksInView(overlayScale_, &corner);
    return std::all_of(blocks.cbegin(), blocks.cend(),
                       [this](QPoint block) { return overlay_.contains(block); });
}

QList<QPoint> MapView::blocksInView(double scale, QPoint* corner) const {
    constexpr int kBlock = WebMercator::kTileSize;
    // In whole pixels, so that blocks land on pixel boundaries.
    const QPointF origin = camera_.centerWorld() * scale - QPointF(width() / 2.0, height() / 2.0);
    *corner = QPoint(int(std::floor(origin.x())), int(std::floor(origin.y())));
    // Rounds down through floating point because integer division rounds towards zero. With the
    // corner at -100 and a width of 800, the columns run from -1 to 2; plain division would start
    // at 0 and leave the left strip empty.
    const int firstColumn = int(std::floor(double(corner->x()) / kBlock));
    const int lastColumn = int(std::floor(double(corner->x() + width()) / kBlock));
    const int firstRow = int(std::floor(double(corner->y()) / kBlock));
    const int lastRow = int(std::floor(double(corner->y() + height()) / kBlock));
    QList<QPoint> blocks;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            blocks.append(QPoint(column, row));
        }
    }
    // The middle of the view first: what the eye looks at is drawn in the first turn.
    const QPointF middle = (origin + QPointF(width() / 2.0, height() / 2.0)) / kBlock;
    std::sort(blocks.begin(), blocks.end(), [&](QPoint a, QPoint b) {
        const QPointF da = QPointF(a) + QPointF(0.5, 0.5) - middle;
        const QPointF db = QPointF(b) + QPointF(0.5, 0.5) - middle;
        return da.x() * da.x() + da.y() * da.y() < db.x() * db.x() + db.y() * db.y();
    });
    return blocks;
}

void MapView::paintOverlay(QPainter& painter) {
    if (polygons_.count() == 0 && markers_.count() == 0) {
        dropOverlay();
        lastPaintComplete_ = true;
        return;
    }
    const double scale = camera_.scale();
    if (scale != overlayScale_) {
        retireOverlay();
        overlayScale_ = scale;
    }
    constexpr int kBlock = WebMercator::kTileSize;
    QPoint corner;
    const QList<QPoint> visible = blocksInView(scale, &corner);
    const double start = threadMs();
    bool drewOne = false;
    bool missing = false;
    for (const QPoint& block : visible) {
        auto found = overlay_.find(block);
        if (found == overlay_.end()) {
            // The first missing block is drawn whatever the time, so each paint makes progress
            // even with a budget of zero.
            if (drewOne && threadMs() - start >= blockBudgetMs_) {
                missing = true;
                paintStandIn(painter, block, corner, scale);
                continue;
            }
            found = overlay_.insert(block, overlayBlock(block, scale));
            drewOne = true;
        }
        painter.drawPixmap(block * kBlock - corner, *found);
    }
    lastPaintComplete_ = !missing;
    if (missing) {
        // The rest in the next turns; a paint already asked for brings them as well.
        if (!morePending_) {
            morePending_ = true;
            // A zero timer lets waiting events run between paints. The flag keeps a single timer
            // pending, and having this as context cancels it if the widget is destroyed.
            QTimer::singleShot(0, this, [this] {
                morePending_ = false;
                update();
            });
        }
    } else {
        // Everything in view is drawn, so the older pictures can free their memory.
        previous_.clear();
    }
    // Blocks that left the view are kept for panning back until they outnumber the visible ones
    // about two to one.
    if (overlay_.size() > 2 * visible.size() + 16) {
        const QSet<QPoint> keep(visible.cbegin(), visible.cend());
        for (auto it = overlay_.begin(); it != overlay_.end();) {
            it = keep.contains(it.key()) ? std::next(it) : overlay_.erase(it);
        }
    }
}

// Fills one missing block with whatever older blocks overlap it, scaled to the present zoom. After
// zooming in by one level the ratio is 2, so old block 1, 0 covers 512 to 1024 across and serves
// new columns 2 and 3.
void MapView::paintStandIn(QPainter& painter, QPoint block, QPoint corner, double scale) const {
    if (previous_.isEmpty() || previousScale_ <= 0) {
        return;
    }
    constexpr int kBlock = WebMercator::kTileSize;
    const double ratio = scale / previousScale_;
    const QRectF target(QPointF(block * kBlock - corner), QSizeF(kBlock, kBlock));
    painter.save();
    // Scaled old blocks reach beyond this one and would paint over finished neighbours.
    // Intersecting keeps the rounded corner clip in force.
    painter.setClipRect(target, Qt::IntersectClip);
    if (std::abs(ratio - 1.0) > 1e-9) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    for (auto it = previous_.cbegin(); it != previous_.cend(); ++it) {
        const QRectF placed(QPointF(it.key() * kBlock) * ratio - QPointF(corner),
                            QSizeF(kBlock, kBlock) * ratio);
        if (placed.intersects(target)) {
            painter.drawPixmap(placed, *it, QRectF(it->rect()));
        }
    }
    painter.restore();
}

QPixmap MapView::overlayBlock(QPoint block, double scale) const {
    constexpr int kBlock = WebMercator::kTileSize;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels, so at a ratio of 2 the image is 512 pixels wide yet still drawn as
    // 256 logical ones.
    QImage image(QSize(kBlock, kBlock) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Shifts the origin so that the layers can paint in coordinates of the scaled world, with area
    // limiting them to this block.
    painter.translate(-block.x() * kBlock, -block.y() * kBlock);
    const QRectF area(block * kBlock, QSizeF(kBlock, kBlock));
    polygons_.paint(painter, scale, area);
    markers_.paint(painter, scale, area);
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // stopGlide() unsubscribes only while fling_ is active, so it has to come before the reset.
    stopGlide();
    pressed_ = true;
    dragging_ = false;
    swallowRelease_ = false;
    pressPosition_ = event->position();
    lastPosition_ = pressPosition_;
    fling_.reset();
    fling_.addSample(clock_.elapsed(), pressPosition_);
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF position = event->position();
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        hover(position);
        return;
    }
    // With a drag distance of 10, a move by 6 and 3 stays a click and one by 6 and 4 starts a
    // drag. Once started, a drag does not turn back into a click, even if the pointer returns.
    if (!dragging_ &&
        (position - pressPosition_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (dragging_) {
        // lastPosition_ is still the press position on the first step, so the map catches up with
        // the distance moved below the threshold.
        camera_.panBy(position - lastPosition_);
        lastPosition_ = position;
        fling_.addSample(clock_.elapsed(), position);
        cameraMoved();
    }
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    const bool wasDragging = dragging_;
    dragging_ = false;
    unsetCursor();
    // Tested before the drag, so the release after a double click neither clicks nor glides, even
    // if the pointer was dragged in between.
    if (swallowRelease_) {
        swallowRelease_ = false;
    } else if (wasDragging) {
        fling_.addSample(clock_.elapsed(), event->position());
        startGlide(fling_.releaseVelocity(clock_.elapsed()));
    } else {
        click(event->position());
    }
    event->accept();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The first click of the pair was a click already; this one only zooms.
    stopGlide();
    pressed_ = true;
    dragging_ = false;
    swallowRelease_ = true;
    pressPosition_ = lastPosition_ = event->position();
    // Goes to the next whole level: 12.4 and 12.0 both become 13.
    camera_.zoomAround(event->position(), std::floor(camera_.zoom() + 1.0));
    cameraMoved();
    event->accept();
}

// A marker takes the click alone. Otherwise tapped comes first, even over empty map, and
// polygonsClicked follows only if a shape was hit.
void MapView::click(const QPointF& position) {
    if (const std::optional<int> marker = markers_.hitTest(position, camera_)) {
        emit markerClicked(*marker);
        return;
    }
    const GeoPoint point = camera_.toGeo(position);
    const QList<int> hits = polygons_.hitTest(point);
    emit tapped(point);
    if (!hits.isEmpty()) {
        emit polygonsClicked(hits);
    }
}

void MapView::hover(const QPointF& position) {
    const bool onMarker = markers_.hitTest(position, camera_).has_value();
    if (onMarker) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    // A marker hides the shapes beneath it, so moving onto one reports an empty list, and the
    // signal goes out only when the list changes.
    const QList<int> hits = onMarker ? QList<int>{} : polygons_.hitTest(camera_.toGeo(position));
    if (hits != hovered_) {
        hovered_ = hits;
        emit hoveredPolygons(hovered_);
    }
}

void MapView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // No more move events arrive once the pointer is outside, so the empty list is reported here.
    if (!hovered_.isEmpty()) {
        hovered_.clear();
        emit hoveredPolygons(hovered_);
    }
}

void MapView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 units per wheel notch, so 240 gives two notches and one zoom level. Devices
    // that send only pixels are treated alike: 60 pixels make half a notch, or a quarter level.
    double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0 && !event->pixelDelta().isNull()) {
        notches = event->pixelDelta().y() / 120.0;
    }
    if (notches != 0.0) {
        stopGlide();
        camera_.zoomAround(event->position(), camera_.zoom() + notches * kWheelZoomPerNotch);
        cameraMoved();
    }
    event->accept();
}

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            stopGlide();
            const QPointF at = mapFromGlobal(gesture->globalPosition());
            // The gesture gives a relative change in size while zoom is logarithmic: a value of
            // 1.0 doubles the map and adds one level, 0.1 adds about 0.14.
            camera_.zoomAround(at, camera_.zoom() + std::log2(1.0 + gesture->value()));
            cameraMoved();
            return true;
        }
    }
    return QWidget::event(event);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
        case Qt::Key_Left:
            // panBy() moves the map's content as a drag does, so looking left means moving the
            // content right.
            camera_.panBy({kKeyPanPixels, 0});
            break;
        case Qt::Key_Right:
            camera_.panBy({-kKeyPanPixels, 0});
            break;
        case Qt::Key_Up:
            camera_.panBy({0, kKeyPanPixels});
            break;
        case Qt::Key_Down:
            camera_.panBy({0, -kKeyPanPixels});
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            camera_.zoomAround(centre, camera_.zoom() + 1.0);
            break;
        case Qt::Key_Minus:
            camera_.zoomAround(centre, camera_.zoom() - 1.0);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Reached only for handled keys; others return above and leave a glide running.
    stopGlide();
    cameraMoved();
    event->accept();
}

void MapView::startGlide(QPointF velocity) {
    // When the fling declines the velocity, nothing is subscribed and the map stays where it was
    // released.
    if (!fling_.start(velocity)) {
        return;
    }
    lastTickMs_ = -1;
    AnimationTicker::shared().subscribe(this, [this](qint64 elapsedMs) { glideTick(elapsedMs); });
}

void MapView::glideTick(qint64 elapsedMs) {
    // The first tick has no predecessor, marked by -1, so it counts as one nominal frame. Later
    // ones use the real gap, such as 17 ms between 100 and 117, so late frames do not slow the
    // glide.
    const double dt = lastTickMs_ < 0 ? double(AnimationTicker::kFrameInterval.count())
                                      : double(elapsedMs - lastTickMs_);
    lastTickMs_ = elapsedMs;
    camera_.panBy(fling_.step(dt));
    cameraMoved();
    // The fling has run out by itself here, and stopGlide() would skip the unsubscribe because it
    // is no longer active.
    if (!fling_.isActive()) {
        AnimationTicker::shared().unsubscribe(this);
    }
}

void MapView::stopGlide() {
    if (fling_.isActive()) {
        fling_.stop();
        AnimationTicker::shared().unsubscribe(this);
    }
}
