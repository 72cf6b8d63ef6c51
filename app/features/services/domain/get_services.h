/*
 * Forwards the request for one page of services to a shared repository and returns its task
 * unchanged; page numbers and filters are passed on without a check, so the caller answers for
 * their values.
 */
#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// One page of the services, with the search and the status filter.
class GetServices {
  public:
    explicit GetServices(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<Paginated<Service>>> call(int page, int perPage,
                                                 std::optional<QString> search,
                                                 std::optional<bool> actif) const {
        return repository_->getServices(page, perPage, std::move(search), actif);
    }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
