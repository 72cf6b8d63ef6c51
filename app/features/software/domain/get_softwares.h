/*
 * Forwards the catalogue load to the shared repository; nothing is kept here, so each `call` asks
 * the repository again.
 */
#pragma once

#include "features/software/domain/software_repository.h"

#include <memory>

// The whole catalogue, in the server's order.
class GetSoftwares {
  public:
    explicit GetSoftwares(std::shared_ptr<SoftwareRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<QList<Software>>> call() const { return repository_->getSoftwares(); }

  private:
    std::shared_ptr<SoftwareRepository> repository_;
};
