#include "features/equipments/presentation/equipment_detail.h"

#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/presentation/equipment_notifier.h"

EquipmentDetail::EquipmentDetail(int id, std::shared_ptr<EquipmentRepository> repository,
                                 const std::shared_ptr<EquipmentNotifier>& equipment)
    : DetailController<Equipment>(
          id, [repository](int wanted) { return repository->getEquipmentById(wanted); },
          &EquipmentDetail::idOf) {
    if (equipment) {
        follow_ = equipment->listen([this](const EquipmentState& s) {
            if (s.selectedEquipment && idOf(*s.selectedEquipment) == this->id() &&
                s.selectedEquipment != state().item) {
                setItem(*s.selectedEquipment);
            }
        });
    }
}
