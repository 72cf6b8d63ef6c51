#pragma once

#include "core/errors/result.h"
#include "core/json/json_value.h"
#include "core/network/api_client.h"

#include <QCoroTask>

#include <memory>

// The /dashboard calls: each answers the `data` object of a successful answer, or why there is
// none (DashboardAnswer's rule).
class DashboardRemoteDataSource {
  public:
    explicit DashboardRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // GET /dashboard?days=<days>.
    QCoro::Task<Result<JsonValue>> getDashboardData(int days);
    // GET /dashboard/regional/<id>.
    QCoro::Task<Result<JsonValue>> getRegionalDetail(qint64 regionId);

  private:
    std::shared_ptr<ApiClient> client_;
};
