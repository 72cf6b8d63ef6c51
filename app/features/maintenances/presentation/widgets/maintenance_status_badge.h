#pragma once

#include "features/maintenances/domain/maintenance_status.h"

#include <QWidget>

// A job's status as a pill (MaintenanceBadges), as wide as its content; large on the detail
// page, small in lists.
class MaintenanceStatusBadge : public QWidget {
    Q_OBJECT
  public:
    explicit MaintenanceStatusBadge(MaintenanceStatus value, bool large = false,
                                    QWidget* parent = nullptr);

    void setValue(MaintenanceStatus value);
    MaintenanceStatus value() const { return value_; }
    bool isLarge() const { return large_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MaintenanceStatus value_;
    bool large_;
};
