#pragma once

#include "features/maintenances/domain/maintenance_priority.h"
#include "features/maintenances/domain/maintenance_status.h"

#include <QPointF>
#include <QSize>
#include <QString>

class AppLocalizations;
class QPainter;

// A job's status and priority as painted pills, in a large form (the detail page) and a small one
// (the list's rows and cards). The status pill holds the status's icon and label; the priority
// pill its label in capitals, bordered, without an icon. Painted from values: the list delegates
// and the badge widgets share these.
class MaintenanceBadges {
  public:
    // "URGENTE" / "URGENT".
    static QString priorityText(const AppLocalizations& l10n, MaintenancePriority priority);

    static QSize statusSize(const AppLocalizations& l10n, MaintenanceStatus status, bool large);
    static QSize prioritySize(const AppLocalizations& l10n, MaintenancePriority priority,
                              bool large);
    // Paints the pill with its top left corner at `at`; answers its width.
    static int paintStatus(QPainter& painter, const QPointF& at, const AppLocalizations& l10n,
                           MaintenanceStatus status, bool large);
    static int paintPriority(QPainter& painter, const QPointF& at, const AppLocalizations& l10n,
                             MaintenancePriority priority, bool large);
    // The status's icon in a square box.
    static void paintStatusIcon(QPainter& painter, const QRectF& box, MaintenanceStatus status,
                                const QColor& colour);
};
