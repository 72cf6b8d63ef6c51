#pragma once

#include "shared/components/map/geo_box.h"
#include "shared/components/map/map_camera.h"
#include "shared/components/map/map_fling.h"
#include "shared/components/map/map_marker_layer.h"
#include "shared/components/map/map_polygon_layer.h"
#include "shared/components/map/map_tile_key.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <memory>

class MapTileLoader;

// A slippy map: Web Mercator raster tiles under filled shapes and markers. Drag pans (and glides
// on when released moving), the wheel and a touchpad pinch zoom around the pointer, a double
// click zooms in, arrows pan and +/- zoom. A click is a press released within the drag distance:
// it goes to the topmost marker under it, else it reports the point and the shapes under it.
// Hovering only reports the shapes under the pointer; it never counts as a click.
class MapView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kWheelZoomPerNotch = 0.5;
    static constexpr double kKeyPanPixels = 80.0;

    explicit MapView(std::shared_ptr<MapTileLoader> tiles, QWidget* parent = nullptr);
    ~MapView() override;

    const MapCamera& camera() const { return camera_; }
    void setCamera(GeoPoint center, double zoom);
    // Moves at once so that the box fits the view less `padding` on every side.
    void fitBounds(const GeoBox& box, double padding = 48.0);

    void setPolygons(const QList<MapPolygon>& polygons);
    const MapPolygonLayer& polygons() const { return polygons_; }
    void setMarkers(QList<MapMarker> markers);
    void setMarkerPixmap(int index, const QPixmap& pixmap);
    const MapMarkerLayer& markers() const { return markers_; }

    // Rounds the map's corners (0: square).
    void setCornerRadius(double radius);
    bool isGliding() const { return fling_.isActive(); }
    // How many markers meet the view.
    int markersInView() const { return markers_.countInView(camera_); }
    // Whether every block of shapes and markers in view is drawn at the present zoom and content
    // (they are drawn over several turns of the event loop; until then, older pictures stand in).
    bool isOverlayComplete() const;

    // The UI thread's time given to drawing blocks in one paint (at least one block is drawn).
    static constexpr double kBlockBudgetMs = 6.0;
    void setBlockBudget(double milliseconds) { blockBudgetMs_ = milliseconds; }

  signals:
    // A click that no marker took, at this point.
    void tapped(GeoPoint point);
    void markerClicked(int index);
    // A click that no marker took, inside these shapes (topmost first).
    void polygonsClicked(const QList<int>& hits);
    // The shapes under the pointer changed while hovering (for highlights and the cursor only).
    void hoveredPolygons(const QList<int>& hits);
    void cameraChanged();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void paintTiles(QPainter& painter);
    void paintOverlay(QPainter& painter);
    // The 256-pixel blocks of the world scaled by `scale` that meet the view, and where the view's
    // top-left corner lies on that world.
    QList<QPoint> blocksInView(double scale, QPoint* corner) const;
    void paintStandIn(QPainter& painter, QPoint block, QPoint corner, double scale) const;
    QPixmap overlayBlock(QPoint block, double scale) const;
    // Keeps the blocks drawn so far as stand-ins for the ones drawn next.
    void retireOverlay();
    void dropOverlay();
    void cameraMoved();
    void click(const QPointF& position);
    void hover(const QPointF& position);
    void startGlide(QPointF velocity);
    void glideTick(qint64 elapsedMs);
    void stopGlide();

    std::shared_ptr<MapTileLoader> tiles_;
    MapCamera camera_;
    MapPolygonLayer polygons_;
    MapMarkerLayer markers_;
    MapFling fling_;
    QElapsedTimer clock_;
    qint64 lastTickMs_ = -1;
    QPointF pressPosition_;
    QPointF lastPosition_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool swallowRelease_ = false;
    QList<int> hovered_;
    double cornerRadius_ = 0.0;
    // Shapes and markers drawn once per zoom into blocks of 256 pixels, aligned on the scaled
    // world: panning only moves pictures, and a block is drawn again only when it comes into view
    // after a zoom or a change of content. Blocks are drawn within a budget per paint, nearest to
    // the centre first; the rest follow in the next turns, the blocks of the zoom or content
    // before standing in for them meanwhile.
    QHash<QPoint, QPixmap> overlay_;
    double overlayScale_ = -1.0;
    QHash<QPoint, QPixmap> previous_;
    double previousScale_ = -1.0;
    bool lastPaintComplete_ = true;
    double blockBudgetMs_ = kBlockBudgetMs;
    bool morePending_ = false;
    // Map tiles resized once per zoom for fractional zooms.
    QHash<MapTileKey, QPixmap> scaledTiles_;
    int scaledSide_ = -1;
};
