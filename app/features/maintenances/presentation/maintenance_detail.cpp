/*
 * Loads one job through the shared notifier and follows it from then on. The fetch and the
 * listener both read the notifier's state through maintenanceShownIn, which lets a job through
 * only when its id is the one asked for, so a different job selected in that state does not
 * replace this one.
 */
#include "features/maintenances/presentation/maintenance_detail.h"

#include "features/maintenances/presentation/maintenance_notifier.h"

namespace {

int maintenanceShownId(const MaintenanceShown& shown) {
    return shown.job.id.value_or(0);
}

std::optional<MaintenanceShown> maintenanceShownIn(const MaintenanceState& state, int id) {
    if (state.selectedMaintenance && state.selectedMaintenance->id == id) {
        return MaintenanceShown{*state.selectedMaintenance, state.selectedFromCache};
    }
    return std::nullopt;
}

QCoro::Task<Result<MaintenanceShown>> fetchMaintenanceShown(
    std::shared_ptr<MaintenanceNotifier> maintenances, int id) {
    co_await maintenances->loadMaintenanceById(id);
    // The load's outcome is read from the state. If another job is selected by then, the id does
    // not match and the fetch fails, with the state's error or else a ServerFailure.
    const MaintenanceState state = maintenances->state();
    if (const std::optional<MaintenanceShown> shown = maintenanceShownIn(state, id)) {
        MaintenanceShown out = *shown;
        co_return out;
    }
    const Failure failure = state.error.value_or(Failure(ServerFailure()));
    co_return fail(failure);
}

MaintenanceDetail::Fetch maintenanceFetchOf(std::shared_ptr<MaintenanceNotifier> maintenances) {
    return [maintenances](int id) {
        return fetchMaintenanceShown(maintenances, id);
    };
}

}  // namespace

MaintenanceDetail::MaintenanceDetail(int id, std::shared_ptr<MaintenanceNotifier> maintenances)
    : DetailController<MaintenanceShown>(id, maintenanceFetchOf(maintenances), maintenanceShownId) {
    // The subscription ends with this object, so the listener never outlives it.
    following_ = maintenances->listen([this](const MaintenanceState& s) {
        if (const std::optional<MaintenanceShown> shown = maintenanceShownIn(s, this->id())) {
            setItem(*shown);
        }
    });
}
