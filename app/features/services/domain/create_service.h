/*
 * Forwards one creation to the repository, whose ownership it shares.
 */
#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// Creates a service; answers it as stored.
class CreateService {
  public:
    explicit CreateService(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    // The returned service comes from the repository, so callers should use it in place of their
    // argument.
    QCoro::Task<Result<Service>> call(Service service) const {
        return repository_->createService(std::move(service));
    }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
