#pragma once

#include "features/dashboard/presentation/widgets/dashboard_chart_spec.h"

#include <QWidget>

class QChartView;
class QPieSeries;

// Equipment by status: a ring of one section per status in its status colour, the count written
// in each section, and below it a centred, wrapping legend "<label> (<total> - <share>%)". Drawn
// by Qt Charts, made only when there is something to draw; with no rows, its empty text.
class EquipmentStatusChart : public QWidget {
    Q_OBJECT
  public:
    explicit EquipmentStatusChart(QWidget* parent = nullptr);

    void setRecords(const QList<StatusCount>& rows);
    const QList<PieSection>& sections() const { return sections_; }
    const QString& emptyText() const { return emptyText_; }
    // The chart's view, made with the first rows (none before).
    QWidget* chartView() const;
    // The pie's radius as laid out now.
    double pieRadius() const;
    // The legend's height at a width (entries 10 px apart, rows 4 px apart).
    int legendHeight(int width) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct LegendEntry {
        QRectF box;
        int section;
    };
    QList<LegendEntry> legendLayout(int width) const;
    void ensureChart();
    void fillSeries();
    void applyTheme();
    void layoutChart();

    QString emptyText_;
    QList<PieSection> sections_;
    QChartView* view_ = nullptr;
    QPieSeries* series_ = nullptr;
};
