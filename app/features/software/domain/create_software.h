/*
 * Hands the entry to the shared repository by move and returns its task unawaited, so the outcome,
 * a queued write's failure included, arrives unchanged.
 */
#pragma once

#include "features/software/domain/software_repository.h"

#include <memory>

// Creates an entry; answers it as stored.
class CreateSoftware {
  public:
    explicit CreateSoftware(std::shared_ptr<SoftwareRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<Software>> call(Software software) const {
        return repository_->createSoftware(std::move(software));
    }

  private:
    std::shared_ptr<SoftwareRepository> repository_;
};
