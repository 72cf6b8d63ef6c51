#pragma once

#include "core/data/answer_reader.h"
#include "core/data/base_repository.h"
#include "features/software/domain/software_repository.h"

#include <memory>

class AppLogger;
class SoftwareRemoteDataSource;
class WriteQueue;

// The software catalogue through the /logiciels calls, its failure texts in French as the
// screens show them. A write that fails for want of network is queued (BaseRepository) and
// answered as OfflineFailure with the operation's queued text; loading is never queued.
class SoftwareRepositoryImpl : public SoftwareRepository, public BaseRepository {
  public:
    SoftwareRepositoryImpl(std::shared_ptr<SoftwareRemoteDataSource> remote,
                           std::shared_ptr<WriteQueue> queue, AppLogger& logger);

    QCoro::Task<Result<QList<Software>>> getSoftwares() override;
    QCoro::Task<Result<Software>> createSoftware(Software software) override;
    QCoro::Task<Result<Software>> updateSoftware(Software software) override;
    QCoro::Task<Result<void>> deleteSoftware(int id) override;

  private:
    QCoro::Task<Result<Software>> write(ApiResult<ApiResponse> answer, QString method,
                                        QString endpoint, QJsonObject body, FailureRules rules,
                                        QString queuedText);

    std::shared_ptr<SoftwareRemoteDataSource> remote_;
    AnswerReader answers_;
};
