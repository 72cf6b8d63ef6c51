#pragma once

#include "features/dashboard/domain/dashboard_repository.h"

#include <memory>

class DashboardRemoteDataSource;

// Decodes the dashboard's answers. Failures are kept as they are (DashboardError): the screens
// word them.
class DashboardRepositoryImpl final : public DashboardRepository {
  public:
    explicit DashboardRepositoryImpl(std::shared_ptr<DashboardRemoteDataSource> remote)
        : remote_(std::move(remote)) {}

    QCoro::Task<DashboardResult<DashboardEntity>> getDashboardData(int days) override;
    QCoro::Task<DashboardResult<RegionalDetail>> getRegionalDetail(qint64 regionId) override;

  private:
    std::shared_ptr<DashboardRemoteDataSource> remote_;
};
