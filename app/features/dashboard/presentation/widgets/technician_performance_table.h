#pragma once

#include "features/dashboard/domain/dashboard_records.h"

#include <QAbstractScrollArea>

// The technicians as the server lists them: initials in a coloured circle, the name and the mean
// repair time, finished maintenance, interventions, work in progress and the completion rate.
// The header stays put while the rows scroll; only the rows in sight are painted.
class TechnicianPerformanceTable : public QAbstractScrollArea {
    Q_OBJECT
  public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kRowHeight = 52;

    explicit TechnicianPerformanceTable(QWidget* parent = nullptr);

    void setTechnicians(const QList<TechnicianPerformance>& rows);
    const QList<TechnicianPerformance>& technicians() const { return rows_; }

    // The first character of the given name and of the family name, each left out when empty.
    static QString initials(const TechnicianPerformance& t);
    // "Ø 2.5h", or nothing when the mean repair time is not above 0.
    static QString meanTimeText(const TechnicianPerformance& t);

    QSize sizeHint() const override { return {600, 300}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void updateScrollRange();

    QList<TechnicianPerformance> rows_;
};
