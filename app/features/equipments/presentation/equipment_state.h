#pragma once

#include "core/errors/failure.h"
#include "features/equipments/domain/equipment.h"

#include <QList>

#include <optional>

// What the equipment screens share besides the list's page (EquipmentListController): the
// equipment opened in detail, the fleet's figures, the lookups of the filters and forms, and the
// failure of the last of these operations.
struct EquipmentState {
    std::optional<Equipment> selectedEquipment;
    bool isLoading = false;  // a detail load runs
    std::optional<Failure> error;
    std::optional<EquipmentStats> stats;
    bool isStatsLoading = false;
    QList<EquipmentCategory> categories;
    QList<EquipmentSupplier> suppliers;
    bool isCategoriesLoading = false;
    bool isSuppliersLoading = false;

    bool operator==(const EquipmentState&) const = default;
};
