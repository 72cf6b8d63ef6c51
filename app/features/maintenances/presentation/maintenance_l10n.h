#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/domain/maintenance_priority.h"
#include "features/maintenances/domain/maintenance_status.h"

#include <QString>

class AppLocalizations;

// The maintenance texts other screens show.
class MaintenanceL10n {
  public:
    // The labels of the statuses' and priorities' tables.
    static QString maintenanceStatusLabel(const AppLocalizations& l10n, MaintenanceStatus status);
    static QString maintenancePriorityLabel(const AppLocalizations& l10n,
                                            MaintenancePriority priority);
    // "Non assigné" / "Unassigned" without a name; otherwise "nom prenom".
    static QString maintenanceTechnicianName(const AppLocalizations& l10n, const Maintenance& job);
    // The note shown beside jobs read from the local cache rather than the server.
    static QString cacheNotice(const AppLocalizations& l10n);
    // A deletion made without the server, waiting in the offline queue.
    static QString deletionQueued(const AppLocalizations& l10n);
};
