/*
 * Forwards a new job's JSON fields to the repository and hands back its task as is.
 */
#pragma once

#include "features/maintenances/domain/maintenance_repository.h"

#include <memory>

// Registers a job brought in for repair.
class CreateMaintenance {
  public:
    explicit CreateMaintenance(std::shared_ptr<MaintenanceRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<Maintenance>> call(QJsonObject data) {
        // Dereferences the repository unchecked, so the constructor must be given a non-null one.
        return repository_->createMaintenance(std::move(data));
    }

  private:
    std::shared_ptr<MaintenanceRepository> repository_;
};
