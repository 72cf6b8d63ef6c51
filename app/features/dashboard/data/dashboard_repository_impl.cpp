/*
 * Fetches through the remote source, then decodes: a failed fetch is passed on with its error
 * unchanged and nothing is decoded.
 */
#include "features/dashboard/data/dashboard_repository_impl.h"

#include "features/dashboard/data/dashboard_model.h"
#include "features/dashboard/data/dashboard_remote_data_source.h"
#include "features/dashboard/data/regional_detail_model.h"

QCoro::Task<Result<DashboardEntity>> DashboardRepositoryImpl::getDashboardData(int days) {
    const Result<JsonValue> data = co_await remote_->getDashboardData(days);
    if (!data) {
        co_return fail(data.error());
    }
    // Decoding can fail too, so the model is checked before it becomes an entity.
    const Result<DashboardModel> model = DashboardModel::fromJson(*data);
    if (!model) {
        co_return fail(model.error());
    }
    DashboardEntity entity = model->toEntity();
    co_return entity;
}

QCoro::Task<Result<RegionalDetail>> DashboardRepositoryImpl::getRegionalDetail(qint64 regionId) {
    const Result<JsonValue> data = co_await remote_->getRegionalDetail(regionId);
    if (!data) {
        co_return fail(data.error());
    }
    // This decoding returns no Result: unreadable values become defaults, so only the fetch can
    // fail here.
    RegionalDetail detail = RegionalDetailModel::fromJson(*data);
    co_return detail;
}
