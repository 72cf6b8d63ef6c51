#pragma once

#include "core/errors/result.h"
#include "features/maintenances/domain/maintenance.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/save_action.h"
#include "shared/components/save_progress_dialog.h"

#include <QString>

#include <memory>

class MaintenanceNotifier;

// The words and writes of a job's actions on its detail: the deletion's question, its write
// and report (a refusal with its reason, a deletion kept in the offline queue), and what a
// status change says as it ended.
class MaintenanceActions {
  public:
    // "La maintenance REC-… sera supprimée.", "N/R" for a job without a number.
    static ConfirmQuestion deletionQuestion(const Maintenance& job);
    static SaveAction deletion(std::shared_ptr<MaintenanceNotifier> maintenances, int id);
    static SaveProgressOptions deletionReport();
    static QString deleted();
    // A status change as it ended: stored, queued for later (said as such, not as a failure:
    // that would invite a second, duplicate change), or refused. `isError` says which tone.
    static QString statusEnding(const Result<Maintenance>& updated, bool* isError);
};
