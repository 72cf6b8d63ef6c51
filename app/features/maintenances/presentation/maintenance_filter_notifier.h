#pragma once

#include "core/providers/state_notifier.h"
#include "features/maintenances/presentation/maintenance_filter_state.h"

// The list's filters. A change loads nothing: the page reloads the list after it. Each filter
// setter goes back to page 1.
class MaintenanceFilterNotifier : public StateNotifier<MaintenanceFilterState> {
  public:
    MaintenanceFilterNotifier() : StateNotifier(MaintenanceFilterState{}) {}

    void setStatut(std::optional<QString> statut);
    void setPriorite(std::optional<QString> priorite);
    void setSearch(std::optional<QString> search);
    void setPage(int page);
    void resetFilters() { setState(MaintenanceFilterState{}); }
};
