#pragma once

#include "core/providers/state_notifier.h"
#include "features/maintenances/domain/maintenance.h"
#include "shared/kit/detail_controller.h"

#include <memory>

class MaintenanceNotifier;

// A job as its detail page shows it: the job, and whether it was read from the local cache.
struct MaintenanceShown {
    Maintenance job;
    bool fromCache = false;

    bool operator==(const MaintenanceShown&) const = default;
};

// The detail of one job: loaded through the shared maintenance state (which keeps the job opened
// and where it was read), and following that state, so that a status or an edit stored there
// replaces the job shown when it is this one.
class MaintenanceDetail : public DetailController<MaintenanceShown> {
  public:
    MaintenanceDetail(int id, std::shared_ptr<MaintenanceNotifier> maintenances);

  private:
    Subscription following_;
};
