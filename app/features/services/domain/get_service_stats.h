/*
 * Forwards a request for the service figures to a shared repository and returns the repository's
 * task unchanged, errors included.
 */
#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// The referential's figures.
class GetServiceStats {
  public:
    explicit GetServiceStats(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<ServiceStats>> call() const { return repository_->getStats(); }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
