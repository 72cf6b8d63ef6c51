/*
 * Passes an export's format and filters to the repository and answers the file's bytes.
 */
#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// The services as a file, by the list's filters.
class DownloadServicesExport {
  public:
    explicit DownloadServicesExport(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    // An absent flag applies no active filter, while false asks for inactive services only.
    QCoro::Task<Result<QByteArray>> call(QString format, std::optional<QString> search,
                                         std::optional<bool> actif) const {
        return repository_->downloadExport(std::move(format), std::move(search), actif);
    }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
