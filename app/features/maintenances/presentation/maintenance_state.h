#pragma once

#include "core/errors/failure.h"
#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/domain/maintenance_repository.h"

#include <QList>

#include <optional>

// What the maintenance screens show: one page of jobs, the job opened in detail, the last
// failure, and whether what is shown came from the local cache instead of the server.
struct MaintenanceState {
    QList<Maintenance> maintenances;
    bool isLoading = false;
    std::optional<Failure> error;
    int total = 0;
    int currentPage = 1;
    int perPage = MaintenanceRepository::kPageSize;
    std::optional<Maintenance> selectedMaintenance;
    bool fromCache = false;          // the list
    bool selectedFromCache = false;  // the opened job

    // A field left empty keeps its value; the clear flags win over a value given with them.
    struct Changes {
        std::optional<QList<Maintenance>> maintenances;
        std::optional<bool> isLoading;
        std::optional<Failure> error;
        std::optional<int> total;
        std::optional<int> currentPage;
        std::optional<Maintenance> selectedMaintenance;
        std::optional<bool> fromCache;
        std::optional<bool> selectedFromCache;
        bool clearError = false;
        bool clearSelected = false;
    };

    MaintenanceState copyWith(const Changes& c) const {
        MaintenanceState next = *this;
        if (c.maintenances) {
            next.maintenances = *c.maintenances;
        }
        next.isLoading = c.isLoading.value_or(isLoading);
        if (c.clearError) {
            next.error.reset();
        } else if (c.error) {
            next.error = c.error;
        }
        next.total = c.total.value_or(total);
        next.currentPage = c.currentPage.value_or(currentPage);
        if (c.clearSelected) {
            next.selectedMaintenance.reset();
            next.selectedFromCache = false;
        } else if (c.selectedMaintenance) {
            next.selectedMaintenance = c.selectedMaintenance;
        }
        next.fromCache = c.fromCache.value_or(fromCache);
        if (!c.clearSelected) {
            next.selectedFromCache = c.selectedFromCache.value_or(selectedFromCache);
        }
        return next;
    }

    bool operator==(const MaintenanceState&) const = default;
};
