/*
 * Use case that forwards a deletion to the shared repository and returns its task unchanged,
 * adding no check or confirmation.
 */
#pragma once

#include "features/equipments/domain/equipment_repository.h"

#include <memory>

// Deletes one equipment.
class DeleteEquipment {
  public:
    explicit DeleteEquipment(std::shared_ptr<EquipmentRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<void>> call(int id) const { return repository_->deleteEquipment(id); }

  private:
    std::shared_ptr<EquipmentRepository> repository_;
};
