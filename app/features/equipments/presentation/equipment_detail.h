#pragma once

#include "core/providers/state_notifier.h"
#include "features/equipments/domain/equipment.h"
#include "shared/kit/detail_controller.h"

#include <memory>

class EquipmentNotifier;
class EquipmentRepository;

// The detail page's state of one equipment, one per id. It loads through the repository and
// follows the equipment of each update saved while it lives, so the page shows the new values as
// soon as the form closes, without a reload; an update saved before it was made is older than its
// own load and never replaces it.
class EquipmentDetail : public DetailController<Equipment> {
  public:
    EquipmentDetail(int id, std::shared_ptr<EquipmentRepository> repository,
                    const std::shared_ptr<EquipmentNotifier>& equipment);

    static int idOf(const Equipment& equipment) { return equipment.id.value_or(0); }

  private:
    Subscription follow_;
};
