#pragma once

#include "features/dashboard/domain/dashboard_entity.h"

#include <QWidget>

#include <optional>

class AspectGridLayout;
class StatCard;

// The seven headline indicators: equipment, maintenance, open tickets, interventions, training,
// active agents and the mean time to repair, as statistic cards in a grid of 4 columns above
// 1024 pixels, 3 above 768, else 2. Each card slides up and fades in once, 80 ms after the one
// before it; later figures change the texts in place, without playing it again. With no figures
// the grid shows nothing and takes no room.
class KpiGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kEntranceMs = 400;
    static constexpr int kStaggerMs = 80;
    // Room below a card for its slide (30 % of its height).
    static constexpr int kTravel = 80;

    explicit KpiGrid(QWidget* parent = nullptr);

    void setKpi(const std::optional<KpiEntity>& kpi);
    const QList<StatCard*>& cards() const { return cards_; }
    AspectGridLayout* grid() const { return grid_; }

    static int columnsFor(int width);

  private:
    struct CardData;
    static QList<CardData> cardsOf(const KpiEntity& kpi);
    void build(const QList<CardData>& data);

    AspectGridLayout* grid_;
    QList<StatCard*> cards_;
};
