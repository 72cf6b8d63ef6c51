#pragma once

#include "features/dashboard/presentation/widgets/bar_chart_view.h"

// Equipment by category: one bar per category, in the server's order.
class EquipmentCategoryChart : public BarChartView {
    Q_OBJECT
  public:
    explicit EquipmentCategoryChart(QWidget* parent = nullptr);
    void setRecords(const QList<CategoryCount>& rows);
};
