/*
 * Fetches the import template as raw bytes through the repository; saving them and choosing a file
 * name are left to the caller.
 */
#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// The server's import template.
class DownloadServiceTemplate {
  public:
    explicit DownloadServiceTemplate(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<QByteArray>> call() const { return repository_->downloadTemplate(); }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
