#pragma once

#include "core/errors/result.h"
#include "features/software/domain/software.h"

#include <QCoroTask>
#include <QList>

// The software catalogue on the server: the whole catalogue in one answer, in the server's
// order. Writes made without a network are queued and answered as OfflineFailure.
class SoftwareRepository {
  public:
    virtual ~SoftwareRepository() = default;

    virtual QCoro::Task<Result<QList<Software>>> getSoftwares() = 0;
    // The entry as the server stored it.
    virtual QCoro::Task<Result<Software>> createSoftware(Software software) = 0;
    // `software` has its id.
    virtual QCoro::Task<Result<Software>> updateSoftware(Software software) = 0;
    virtual QCoro::Task<Result<void>> deleteSoftware(int id) = 0;
};
