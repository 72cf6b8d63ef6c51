#pragma once

#include "features/dashboard/domain/dashboard_repository.h"

#include <memory>

class DashboardRemoteDataSource;

// Decodes the dashboard's answers. Failures keep what each screen needs to word them
// (DashboardAnswer).
class DashboardRepositoryImpl final : public DashboardRepository {
  public:
    explicit DashboardRepositoryImpl(std::shared_ptr<DashboardRemoteDataSource> remote)
        : remote_(std::move(remote)) {}

    QCoro::Task<Result<DashboardEntity>> getDashboardData(int days) override;
    QCoro::Task<Result<RegionalDetail>> getRegionalDetail(qint64 regionId) override;

  private:
    std::shared_ptr<DashboardRemoteDataSource> remote_;
};
