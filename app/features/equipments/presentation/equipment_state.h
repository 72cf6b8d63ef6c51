#pragma once

#include "core/errors/failure.h"
#include "features/equipments/domain/equipment.h"

#include <QList>

#include <optional>

// What the equipment screens share besides the list's page (EquipmentListController): the
// equipment opened in detail, the fleet's figures, the lookups of the filters and forms. Each
// lookup keeps its own failure, cleared when it runs again; `error` is the failure of the last
// detail load or write.
struct EquipmentState {
    std::optional<Equipment> selectedEquipment;
    // Successful updates so far, each of which put its equipment in selectedEquipment: a detail
    // page follows only the updates made after it opened, never a copy older than its own load.
    quint64 updates = 0;
    bool isLoading = false;  // a detail load runs
    std::optional<Failure> error;
    std::optional<EquipmentStats> stats;
    bool isStatsLoading = false;
    QList<EquipmentCategory> categories;
    QList<EquipmentSupplier> suppliers;
    bool isCategoriesLoading = false;
    bool isSuppliersLoading = false;
    std::optional<Failure> statsError;
    std::optional<Failure> categoriesError;
    std::optional<Failure> suppliersError;

    bool operator==(const EquipmentState&) const = default;
};
