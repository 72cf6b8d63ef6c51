/*
 * Forwards a deletion by id to the repository, adding no check or confirmation of its own; callers
 * must ask the user beforehand.
 */
#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// Deletes a service.
class DeleteService {
  public:
    explicit DeleteService(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<void>> call(int id) const { return repository_->deleteService(id); }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
