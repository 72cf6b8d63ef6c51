#pragma once

#include "features/equipments/domain/equipment.h"
#include "features/equipments/domain/equipment_filters.h"
#include "shared/kit/paged_list_controller.h"

// The equipment list's page and filters, eight to a page: the newest load wins, a filter change
// loads page 1, and a page change keeps the filters.
using EquipmentListController = PagedListController<Equipment, EquipmentFilters>;
using EquipmentListState = EquipmentListController::State;

// An equipment's key in lists and selections (0 for one without an id).
inline ListKey equipmentKey(const Equipment& e) {
    return ListKey(e.id.value_or(0));
}
