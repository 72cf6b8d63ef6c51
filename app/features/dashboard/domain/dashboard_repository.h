#pragma once

#include "core/errors/result.h"
#include "features/dashboard/domain/dashboard_entity.h"
#include "features/dashboard/domain/regional_detail.h"

#include <QCoroTask>

// The dashboard as the server computes it. Nothing is written, so nothing is ever queued offline.
class DashboardRepository {
  public:
    // The dashboard covers the last 30 days: the screens ask for nothing else.
    static constexpr int kPeriodDays = 30;

    virtual ~DashboardRepository() = default;

    virtual QCoro::Task<Result<DashboardEntity>> getDashboardData(int days) = 0;
    virtual QCoro::Task<Result<RegionalDetail>> getRegionalDetail(qint64 regionId) = 0;
};
