#include "features/equipments/presentation/equipment_detail.h"

#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/presentation/equipment_notifier.h"

EquipmentDetail::EquipmentDetail(int id, std::shared_ptr<EquipmentRepository> repository,
                                 const std::shared_ptr<EquipmentNotifier>& equipment)
    : DetailController<Equipment>(
          id, [repository](int wanted) { return repository->getEquipmentById(wanted); },
          &EquipmentDetail::idOf) {
    if (equipment) {
        // The equipment an update left in the shared state may be older than what this page
        // loads: only an update made from now on is newer.
        auto seen = std::make_shared<quint64>(equipment->state().updates);
        follow_ = equipment->listen([this, seen](const EquipmentState& s) {
            const bool updated = s.updates != *seen;
            *seen = s.updates;
            if (updated && s.selectedEquipment && idOf(*s.selectedEquipment) == this->id()) {
                setItem(*s.selectedEquipment);
            }
        });
    }
}
