/*
 * Forwards a page request, filters and page number as given, to a shared repository; `call` owns
 * its copy of the filters, so it moves them on.
 */
#pragma once

#include "features/equipments/domain/equipment_repository.h"

#include <memory>

// One page of the inventory with its filters.

class GetEquipments {
  public:
    explicit GetEquipments(std::shared_ptr<EquipmentRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<Paginated<Equipment>>> call(EquipmentFilters filters, int page) const {
        return repository_->getEquipments(std::move(filters), page);
    }

  private:
    std::shared_ptr<EquipmentRepository> repository_;
};
