/*
 * Asks the repository for one job's receipt by id and returns its task untouched, so a failure
 * reaches the caller inside the Result.
 */
#pragma once

#include "features/maintenances/domain/maintenance_repository.h"

#include <memory>

// A job's receipt, as the server's PDF bytes.
class DownloadMaintenanceReceipt {
  public:
    explicit DownloadMaintenanceReceipt(std::shared_ptr<MaintenanceRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<QByteArray>> call(int id) { return repository_->downloadReceipt(id); }

  private:
    std::shared_ptr<MaintenanceRepository> repository_;
};
