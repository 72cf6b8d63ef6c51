#pragma once

#include "features/map/domain/carte_point.h"
#include "features/map/presentation/carte_links.h"
#include "features/map/presentation/carte_state.h"
#include "shared/components/map/geo_point.h"
#include "shared/components/modal_overlay.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class CarteCoverage;
class CarteNotifier;
class CarteStatChip;
class FilterChipRow;
class Clock;
class ListPageHero;
class MapTileLoader;
class MapView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class BusyIndicator;
class AppErrorWidget;
struct DrenPolygon;

// The interactive map: the header (title, time of the last synchronisation, point count, refresh),
// the type filters, the figures of the whole load and the map of the filtered points over the
// regional coverage. The data reloads every minute while the page is open, keeping what the user
// looks at: the points stay during a load, a failed refresh leaves them as they were, the
// selection stays. A first click on a marker selects it, a second opens its sheet; a click in a
// region that no marker takes fits the region and opens its sheet.
class CartePage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<CarteNotifier> carte;
        std::shared_ptr<const CarteCoverage> coverage;
        std::shared_ptr<MapTileLoader> tiles;
        std::shared_ptr<const Clock> clock;
    };
    static constexpr std::chrono::milliseconds kRefreshInterval{60'000};
    enum class Body { loading, error, map };

    explicit CartePage(Dependencies dependencies, QWidget* parent = nullptr);
    ~CartePage() override;

    void setRefreshInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds refreshInterval() const;
    // Where tel:, mailto: and web map links go (the desktop by default).
    void setOpenUrl(CarteLinks::Open open) { open_ = std::move(open); }

    Body body() const;
    MapView* mapView() const { return map_; }
    ListPageHero* hero() const { return hero_; }
    QLabel* countLabel() const { return count_; }
    QPushButton* filterChip(const QString& value) const;
    QWidget* statsRow() const { return statsRow_; }
    QList<CarteStatChip*> statChips() const { return chips_; }
    AppErrorWidget* errorView() const { return error_; }
    QWidget* emptyCard() const { return empty_; }
    QWidget* coverageNotice() const { return coverageNotice_; }
    std::optional<QDateTime> lastSync() const { return lastSync_; }
    const std::optional<CartePoint>& selectedPoint() const { return selected_; }
    // The points the markers stand for, in marker order.
    const QList<CartePoint>& shownPoints() const { return shown_; }
    // The sheet open over the page, if any.
    ModalOverlay* sheet() const { return sheet_; }

    // A marker's click, as the map reports it.
    void clickMarker(int index);
    // Runs a refresh as the header's button does.
    void refresh();

  signals:
    // A refresh ended (the synchronisation time was set).
    void refreshed();
    // A region click ended: a sheet opened, or nothing happened.
    void regionHandled();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildFilters();
    QWidget* buildStats();
    QWidget* buildMapArea();
    void apply(const CarteState& state);
    void rebuildMarkers(const CarteState& state);
    void select(std::optional<CartePoint> point);
    QPixmap markerPixmap(const CartePoint& point, bool selected);
    int shownIndexOf(const CartePoint& point) const;
    void openSheet(const CartePoint& point);
    void onPolygonsClicked(const QList<int>& hits);
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> openRegion(DrenPolygon region);
    void showError(const QString& text);

    Dependencies deps_;
    CarteLinks::Open open_;
    ListPageHero* hero_ = nullptr;
    BusyIndicator* busy_ = nullptr;
    QLabel* count_ = nullptr;
    FilterChipRow* filters_ = nullptr;
    QWidget* statsRow_ = nullptr;
    QList<CarteStatChip*> chips_;
    QStackedWidget* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* errorHost_ = nullptr;
    AppErrorWidget* error_ = nullptr;
    QString errorText_;
    QWidget* mapArea_ = nullptr;
    MapView* map_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* coverageNotice_ = nullptr;
    QTimer* timer_ = nullptr;
    std::optional<QDateTime> lastSync_;
    std::optional<CartePoint> selected_;
    QList<CartePoint> shown_;
    quint64 shownRevision_ = 0;
    QString shownFilter_;
    bool markersBuilt_ = false;
    QHash<int, QPixmap> pixmaps_;  // by kind * 2 + selected
    // What the markers set on the map show (position and kind of each), so a refresh that brings
    // the same places repaints nothing.
    QList<std::pair<std::optional<GeoPoint>, int>> markerKeys_;
    QPointer<ModalOverlay> sheet_;
};
