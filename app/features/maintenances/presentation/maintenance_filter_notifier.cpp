/*
 * Each filter setter copies the current state, changes its own field and hands the whole copy to
 * setState, so the other filters are kept.
 */
#include "features/maintenances/presentation/maintenance_filter_notifier.h"

void MaintenanceFilterNotifier::setStatut(std::optional<QString> statut) {
    MaintenanceFilterState next = state();
    next.statut = std::move(statut);
    // The page number belonged to the old filter's results and may lie past the end of the new
    // ones.
    next.page = 1;
    setState(next);
}

void MaintenanceFilterNotifier::setPriorite(std::optional<QString> priorite) {
    MaintenanceFilterState next = state();
    next.priorite = std::move(priorite);
    next.page = 1;
    setState(next);
}

void MaintenanceFilterNotifier::setSearch(std::optional<QString> search) {
    MaintenanceFilterState next = state();
    next.search = std::move(search);
    next.page = 1;
    setState(next);
}

void MaintenanceFilterNotifier::setPage(int page) {
    MaintenanceFilterState next = state();
    next.page = page;
    setState(next);
}
