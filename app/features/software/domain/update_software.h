#pragma once

#include "features/software/domain/software_repository.h"

#include <memory>

// Updates an entry that has its id; answers it as stored.
class UpdateSoftware {
  public:
    explicit UpdateSoftware(std::shared_ptr<SoftwareRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<Software>> call(Software software) const {
        return repository_->updateSoftware(std::move(software));
    }

  private:
    std::shared_ptr<SoftwareRepository> repository_;
};
