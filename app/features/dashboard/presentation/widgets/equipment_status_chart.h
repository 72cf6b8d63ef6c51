#pragma once

#include "features/dashboard/presentation/widgets/dashboard_chart_spec.h"

#include <QWidget>

class QVariantAnimation;

// Equipment by status: a ring of one section per status in its status colour, the count written
// in each section, and below it a centred, wrapping legend "<label> (<total> - <share>%)". The
// ring is painted and grows in once with its first rows; with no rows, its empty text.
class EquipmentStatusChart : public QWidget {
    Q_OBJECT
  public:
    explicit EquipmentStatusChart(QWidget* parent = nullptr);

    void setRecords(const QList<StatusCount>& rows);
    const QList<PieSection>& sections() const { return sections_; }
    const QString& emptyText() const { return emptyText_; }
    // The space the ring is centred in, above the legend; empty with nothing to draw.
    QRect pieArea() const;
    // The ring's outer radius as laid out now (0 with nothing to draw).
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
    void paintRing(QPainter& p, const QRectF& area) const;
    void growIn();

    QString emptyText_;
    QList<PieSection> sections_;
    double grown_ = 1.0;  // the share of the turn drawn, while the ring grows in
    QVariantAnimation* growth_ = nullptr;
};
