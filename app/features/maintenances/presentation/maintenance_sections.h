#pragma once

#include "features/maintenances/presentation/maintenance_detail.h"
#include "shared/kit/detail_description.h"

#include <QList>
#include <QString>

class AppLocalizations;

// What a job's detail shows of it, apart from its actions: the note of a copy read from the
// cache, who left what and who handles it, the `status` section the page gives (its selector),
// the fault, the diagnostic, the spare parts with their total, the repair's progress and the
// receipt as it will read. Amounts in whole FCFA.
class MaintenanceSections {
  public:
    static const QString kMaintenanceBlank;  // a blank row's placeholder

    static QList<DetailSection> of(const AppLocalizations& t, const MaintenanceShown& shown,
                                   DetailSection status);
};
