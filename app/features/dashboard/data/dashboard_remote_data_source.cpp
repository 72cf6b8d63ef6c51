/*
 * Sends the dashboard's GET requests through the shared client and passes each answer to
 * DashboardAnswer, asking for an object as the data, so that callers receive either that object or
 * a failure and never handle the HTTP answer.
 */
#include "features/dashboard/data/dashboard_remote_data_source.h"

#include "features/dashboard/data/dashboard_answer.h"

QCoro::Task<Result<JsonValue>> DashboardRemoteDataSource::getDashboardData(int days) {
    QueryParams query;
    query.append({QStringLiteral("days"), QString::number(days)});
    const ApiResult<ApiResponse> answer =
        co_await client_->get(QStringLiteral("/dashboard"), std::move(query));
    co_return DashboardAnswer::extractData(answer, DashboardAnswer::Data::object);
}

QCoro::Task<Result<JsonValue>> DashboardRemoteDataSource::getRegionalDetail(qint64 regionId) {
    const ApiResult<ApiResponse> answer =
        co_await client_->get(QStringLiteral("/dashboard/regional/%1").arg(regionId));
    co_return DashboardAnswer::extractData(answer, DashboardAnswer::Data::object);
}
