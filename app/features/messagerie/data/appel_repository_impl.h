/*
 * Answers the repository's question about the active call through a shared remote data source.
 */
#pragma once

#include "features/messagerie/data/appel_remote_data_source.h"
#include "features/messagerie/domain/appel_repository.h"

#include <memory>

class AppelRepositoryImpl final : public AppelRepository {
  public:
    explicit AppelRepositoryImpl(std::shared_ptr<AppelRemoteDataSource> remote)
        : remote_(std::move(remote)) {}

    QCoro::Task<Result<std::optional<ActiveCall>>> getActiveCall() override;

  private:
    /* Shared, so a running request can hold its own reference. */
    std::shared_ptr<AppelRemoteDataSource> remote_;
};
