#pragma once

#include "features/maintenances/domain/maintenance_repository.h"

#include <memory>

// Has the server make a job's receipt; answers its address.
class GenerateMaintenanceReceipt {
  public:
    explicit GenerateMaintenanceReceipt(std::shared_ptr<MaintenanceRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<QString>> call(int id) { return repository_->generateReceipt(id); }

  private:
    std::shared_ptr<MaintenanceRepository> repository_;
};
