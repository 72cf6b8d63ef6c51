#pragma once

#include "features/dashboard/presentation/widgets/dashboard_chart_spec.h"

#include <QWidget>

// A bar chart painted from its spec: one bar per item with rounded top corners, the value axis
// with its dashed grid, a label under each bar, and the bar's tooltip under the pointer. With no
// bars it shows its empty text, centred. It follows the theme of the page it is on.
class BarChartView : public QWidget {
    Q_OBJECT
  public:
    explicit BarChartView(QString emptyText, QWidget* parent = nullptr);

    void setSpec(BarChartSpec spec);
    const BarChartSpec& spec() const { return spec_; }
    const QString& emptyText() const { return emptyText_; }
    int hoveredBar() const { return hovered_; }
    // The rectangle of a bar as painted at the current size.
    QRectF barRect(int index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRectF plotRect() const;
    double top() const;
    int barAt(const QPointF& point) const;

    QString emptyText_;
    BarChartSpec spec_;
    int hovered_ = -1;
};
