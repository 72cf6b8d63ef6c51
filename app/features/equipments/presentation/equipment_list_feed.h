#pragma once

#include "features/equipments/presentation/equipment_list_controller.h"
#include "shared/kit/list_feed.h"

#include <memory>

class EquipmentNotifier;

// The inventory as a list screen reads it: the pages of the list controller with the lookups of
// the list page. The categories and the figures load with the first load, "Réessayer" runs again
// those that failed, and their failures show over an empty list like the list's own.
namespace EquipmentListFeed {

ListFeed<Equipment> of(const std::shared_ptr<EquipmentListController>& list,
                       const std::shared_ptr<EquipmentNotifier>& equipment);

}  // namespace EquipmentListFeed
