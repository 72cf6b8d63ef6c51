#pragma once

#include "features/dashboard/domain/dashboard_records.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

// The regions as a grid of square cards coloured from light green to red by their load (equipment,
// repair work in progress and open tickets, against the busiest region), under a legend from
// "Faible" to "Élevé". Each card shows the region's code, name, six counts and its structures by
// type. The grid keeps the server's order and scrolls by itself; only the cards in sight are
// painted. A click on a card reports the region, unless its id is 0 or below.
class RegionalHeatmap : public QWidget {
    Q_OBJECT
  public:
    using OnRegion = std::function<void(qint64 id, const QString& name)>;

    static constexpr int kMaxCardWidth = 170;
    static constexpr int kSpacing = 8;
    static constexpr int kLegendHeight = 16;
    static constexpr int kLegendGap = 16;

    explicit RegionalHeatmap(QWidget* parent = nullptr);

    void setRegions(const QList<RegionStats>& regions);
    const QList<RegionStats>& regions() const { return regions_; }
    void setOnRegion(OnRegion onRegion) { onRegion_ = std::move(onRegion); }

    // (equipment + 2 × repairs in progress + 3 × open tickets) ÷ 6.
    static double compositeScore(const RegionStats& region);
    // Each region's score over the busiest one's; all 0 when no region has a score above 0.
    static QList<double> intensities(const QList<RegionStats>& regions);
    // From #81C784 at 0 to #E53935 at 1, channel by channel (clamped to 0…1).
    static QColor colourAt(double intensity);
    // As many columns as fit with cards at most 170 pixels wide, 8 pixels apart.
    static int columnsFor(int width);

    // What a click on the card does: reports its region when the id is above 0.
    void activate(int index);
    // The card's rectangle in the grid's viewport, as scrolled now.
    QRect cardRect(int index) const;
    int cardAt(const QPoint& viewportPoint) const;
    QAbstractScrollArea* grid() const { return grid_; }
    // The cards painted by the grid's last paint.
    const QList<int>& paintedCards() const { return painted_; }
    const QString& emptyText() const { return emptyText_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    friend class RegionalHeatmapGrid;
    int side() const;
    int columns() const;
    void relayout();
    void paintCards(QPainter& p, const QRect& exposed);
    void paintCard(QPainter& p, const QRect& box, int index) const;

    QList<RegionStats> regions_;
    QList<double> intensities_;
    OnRegion onRegion_;
    QAbstractScrollArea* grid_;
    QList<int> painted_;
    QString emptyText_;
};
