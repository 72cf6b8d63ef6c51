#pragma once

#include "features/maintenances/domain/maintenance_status.h"

#include <QString>

class AppLocalizations;

// The maintenance texts other screens show.
class MaintenanceL10n {
  public:
    static QString maintenanceStatusLabel(const AppLocalizations& l10n, MaintenanceStatus status);
};
