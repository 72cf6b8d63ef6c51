/*
 * Asks the repository for one page of jobs, passing the three filters through and fixing the page
 * size so that callers cannot choose one.
 */
#pragma once

#include "features/maintenances/domain/maintenance_repository.h"

#include <memory>

// One page of jobs with the list's filters, always kPageSize a page.
class GetMaintenances {
  public:
    explicit GetMaintenances(std::shared_ptr<MaintenanceRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<PaginatedMaintenances>> call(int page, std::optional<QString> statut,
                                                    std::optional<QString> priorite,
                                                    std::optional<QString> search) {
        // Argument order matters: statut, priorite and search share one type, so a swap would
        // still compile.
        return repository_->getMaintenances(page, MaintenanceRepository::kPageSize,
                                            std::move(statut), std::move(priorite),
                                            std::move(search));
    }

  private:
    std::shared_ptr<MaintenanceRepository> repository_;
};
