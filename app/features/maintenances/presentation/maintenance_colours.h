#pragma once

#include "features/maintenances/domain/maintenance_priority.h"
#include "features/maintenances/domain/maintenance_status.h"

#include <QColor>

// The colours that carry a job's status and priority, from their tones: a pale fill and the colour
// of the text, icon and border. The same in both themes.
struct MaintenanceBadgeColours {
    QColor background;
    QColor foreground;

    bool operator==(const MaintenanceBadgeColours&) const = default;
};

class MaintenanceColours {
  public:
    static MaintenanceBadgeColours ofStatus(MaintenanceStatus status);
    static MaintenanceBadgeColours ofPriority(MaintenancePriority priority);
};
