#pragma once

#include "features/maintenances/domain/maintenance_priority.h"

#include <QWidget>

// A job's priority as a pill (MaintenanceBadges), as wide as its content; large on the detail
// page, small in lists.
class MaintenancePriorityBadge : public QWidget {
    Q_OBJECT
  public:
    explicit MaintenancePriorityBadge(MaintenancePriority value, bool large = false,
                                      QWidget* parent = nullptr);

    void setValue(MaintenancePriority value);
    MaintenancePriority value() const { return value_; }
    bool isLarge() const { return large_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MaintenancePriority value_;
    bool large_;
};
