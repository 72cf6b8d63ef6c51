/*
 * A fixed-size widget that shows one job's priority. Measuring and painting both go to
 * MaintenanceBadges with the same value, size flag and current language, so the two work from the
 * same inputs.
 */
#include "features/maintenances/presentation/widgets/maintenance_priority_badge.h"

#include "features/maintenances/presentation/maintenance_badges.h"
#include "l10n/app_localizations.h"

#include <QPainter>

MaintenancePriorityBadge::MaintenancePriorityBadge(MaintenancePriority value, bool large,
                                                   QWidget* parent)
    : QWidget(parent), value_(value), large_(large) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MaintenancePriorityBadge::setValue(MaintenancePriority value) {
    if (value_ != value) {
        value_ = value;
        // The Fixed policy holds the widget to its hint, and the hint depends on the value, so the
        // layout has to ask again; repainting alone would draw the new pill in the old space.
        updateGeometry();
        update();
    }
}

QSize MaintenancePriorityBadge::sizeHint() const {
    return MaintenanceBadges::prioritySize(AppLocalizations::current(), value_, large_);
}

void MaintenancePriorityBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    MaintenanceBadges::paintPriority(painter, QPointF(0, 0), AppLocalizations::current(), value_,
                                     large_);
}
