/*
 * Passes the request for the inventory's figures straight to a shared repository and returns its
 * task as it is, with no caching or error handling.
 */
#pragma once

#include "features/equipments/domain/equipment_repository.h"

#include <memory>

// The fleet's figures for the list's header.
class GetEquipmentStats {
  public:
    explicit GetEquipmentStats(std::shared_ptr<EquipmentRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<EquipmentStats>> call() const { return repository_->getStats(); }

  private:
    std::shared_ptr<EquipmentRepository> repository_;
};
