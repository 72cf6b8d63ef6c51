/*
 * Passes the id to the shared repository as it is, with no check, and returns the repository's
 * task without awaiting it.
 */
#pragma once

#include "features/software/domain/software_repository.h"

#include <memory>

// Deletes an entry.
class DeleteSoftware {
  public:
    explicit DeleteSoftware(std::shared_ptr<SoftwareRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<void>> call(int id) const { return repository_->deleteSoftware(id); }

  private:
    std::shared_ptr<SoftwareRepository> repository_;
};
