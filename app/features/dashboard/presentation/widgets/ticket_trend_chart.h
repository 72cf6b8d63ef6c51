#pragma once

#include "features/dashboard/presentation/widgets/dashboard_chart_spec.h"

#include <QPainterPath>
#include <QWidget>

// The ticket trend over the period: created, resolved and closed tickets per day as three smooth
// lines, the first with its dots and a tint under it; a date under every few days; under the
// pointer, the day's three counts in their lines' colours.
class TicketTrendChart : public QWidget {
    Q_OBJECT
  public:
    explicit TicketTrendChart(QWidget* parent = nullptr);

    void setRecords(const QList<TicketTrendPoint>& rows);
    const TrendChartSpec& spec() const { return spec_; }
    const QString& emptyText() const { return emptyText_; }
    int hoveredIndex() const { return hovered_; }

    // A smooth line through the points (x increasing) that never leaves, between two points, the
    // range of their values: a monotone curve, flat at peaks, troughs and plateaus. Control
    // points lie `smoothness` of the gap between points away along x (at most half of it).
    static QPainterPath curveThrough(const QList<QPointF>& points, double smoothness);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRectF plotRect() const;
    double top() const;
    QPointF pointAt(const QRectF& plot, int index, double value) const;

    QString emptyText_;
    TrendChartSpec spec_;
    int hovered_ = -1;
};
