#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// Updates a service that has its id; answers it as stored.
class UpdateService {
  public:
    explicit UpdateService(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<Service>> call(Service service) const {
        return repository_->updateService(std::move(service));
    }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
