#pragma once

#include "features/messagerie/data/messagerie_remote_data_source.h"
#include "features/messagerie/domain/messagerie_repository.h"

#include <memory>

class MessagerieRepositoryImpl final : public MessagerieRepository {
  public:
    explicit MessagerieRepositoryImpl(std::shared_ptr<MessagerieRemoteDataSource> remote)
        : remote_(std::move(remote)) {}

    QCoro::Task<Result<int>> getNonLu() override;
    QCoro::Task<Result<QList<Conversation>>> getConversations(int perPage) override;

  private:
    std::shared_ptr<MessagerieRemoteDataSource> remote_;
};
