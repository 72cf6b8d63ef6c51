/*
 * Moves a file's bytes and name into a shared repository's import call and returns its task
 * unchanged; the file is neither parsed nor checked here.
 */
#pragma once

#include "features/services/domain/service_repository.h"

#include <memory>

// Sends a spreadsheet of services; answers the server's report.
class ImportServices {
  public:
    explicit ImportServices(std::shared_ptr<ServiceRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<Result<ServiceImportReport>> call(QByteArray bytes, QString fileName) const {
        return repository_->importServices(std::move(bytes), std::move(fileName));
    }

  private:
    std::shared_ptr<ServiceRepository> repository_;
};
