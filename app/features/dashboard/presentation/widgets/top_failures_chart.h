#pragma once

#include "features/dashboard/presentation/widgets/bar_chart_view.h"

// The most failing equipment: one bar per model, in the server's order.
class TopFailuresChart : public BarChartView {
    Q_OBJECT
  public:
    explicit TopFailuresChart(QWidget* parent = nullptr);
    void setRecords(const QList<FailureRanking>& rows);
};
