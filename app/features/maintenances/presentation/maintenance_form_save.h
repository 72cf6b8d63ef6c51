#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/presentation/maintenance_form_body.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/form_model.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class MaintenanceNotifier;

// The maintenance form's save as FormModel::submit runs it: the registration of a new job, or
// the edit of `job` (its status unchanged), behind the save-progress dialog over `page`, which
// says how it ended (stored, kept in the offline queue, refused) before the form does.
class MaintenanceFormSave {
  public:
    static FormModel::Save of(QPointer<QWidget> page,
                              std::shared_ptr<MaintenanceNotifier> maintenances,
                              const std::optional<Maintenance>& job,
                              const MaintenanceFormBody::Values& values,
                              SaveProgressTimings timings);
};
