/*
 * A fixed-size widget that shows one job's status. The size hint and the painting pass the same
 * value, size flag and current language to MaintenanceBadges, which does the work.
 */
#include "features/maintenances/presentation/widgets/maintenance_status_badge.h"

#include "features/maintenances/presentation/maintenance_badges.h"
#include "l10n/app_localizations.h"

#include <QPainter>

MaintenanceStatusBadge::MaintenanceStatusBadge(MaintenanceStatus value, bool large, QWidget* parent)
    : QWidget(parent), value_(value), large_(large) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MaintenanceStatusBadge::setValue(MaintenanceStatus value) {
    if (value_ != value) {
        value_ = value;
        // Another status can have another width, so the layout is told to read the hint again
        // before the repaint; an unchanged value skips both.
        updateGeometry();
        update();
    }
}

QSize MaintenanceStatusBadge::sizeHint() const {
    return MaintenanceBadges::statusSize(AppLocalizations::current(), value_, large_);
}

void MaintenanceStatusBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    MaintenanceBadges::paintStatus(painter, QPointF(0, 0), AppLocalizations::current(), value_,
                                   large_);
}
