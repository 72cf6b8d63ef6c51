#include "features/map/data/carte_repository_impl.h"

#include "features/map/data/carte_answers.h"
#include "features/map/data/carte_detail_model.h"
#include "features/map/data/carte_point_model.h"
#include "features/map/data/carte_remote_data_source.h"
#include "features/map/data/carte_stats_model.h"

namespace {

CarteResult<QList<CartePoint>> pointsOf(const ApiResult<ApiResponse>& outcome) {
    const CarteResult<QList<JsonValue>> list = CarteAnswers::list(outcome);
    if (!list) {
        return tl::unexpected(list.error());
    }
    QList<CartePoint> points;
    points.reserve(list->size());
    for (const JsonValue& element : *list) {
        CarteResult<CartePoint> point = CartePointModel::fromJson(element);
        if (!point) {
            return tl::unexpected(point.error());
        }
        points.append(std::move(*point));
    }
    return points;
}

}  // namespace

CarteRepositoryImpl::CarteRepositoryImpl(std::shared_ptr<CarteRemoteDataSource> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<CarteResult<QList<CartePoint>>> CarteRepositoryImpl::getEquipements() {
    const ApiResult<ApiResponse> outcome = co_await remote_->getEquipements();
    co_return pointsOf(outcome);
}

QCoro::Task<CarteResult<QList<CartePoint>>> CarteRepositoryImpl::getInterventions() {
    const ApiResult<ApiResponse> outcome = co_await remote_->getInterventions();
    co_return pointsOf(outcome);
}

QCoro::Task<CarteResult<QList<CartePoint>>> CarteRepositoryImpl::getStructures() {
    const ApiResult<ApiResponse> outcome = co_await remote_->getStructures();
    co_return pointsOf(outcome);
}

QCoro::Task<CarteResult<CarteStats>> CarteRepositoryImpl::getStats() {
    const ApiResult<ApiResponse> outcome = co_await remote_->getStats();
    const CarteResult<JsonValue> data = CarteAnswers::data(outcome);
    if (!data) {
        co_return tl::unexpected(data.error());
    }
    co_return CarteStatsModel::fromJson(*data);
}

QCoro::Task<CarteResult<QHash<QString, int>>> CarteRepositoryImpl::getRegionCodes() {
    const ApiResult<ApiResponse> outcome = co_await remote_->getRegions();
    const CarteResult<QList<JsonValue>> list = CarteAnswers::list(outcome);
    if (!list) {
        co_return tl::unexpected(list.error());
    }
    co_return CarteDetailModel::regionCodes(*list);
}

QCoro::Task<CarteResult<CarteRegionDetail>> CarteRepositoryImpl::getRegionDetail(int regionId) {
    const ApiResult<ApiResponse> outcome = co_await remote_->getRegionDetail(regionId);
    const CarteResult<JsonValue> data = CarteAnswers::data(outcome);
    if (!data) {
        co_return tl::unexpected(data.error());
    }
    co_return CarteDetailModel::region(*data);
}

QCoro::Task<CarteResult<CarteStructureDetail>> CarteRepositoryImpl::getStructureDetail(
    int structureId) {
    const ApiResult<ApiResponse> outcome = co_await remote_->getStructureDetail(structureId);
    const CarteResult<JsonValue> data = CarteAnswers::data(outcome);
    if (!data) {
        co_return tl::unexpected(data.error());
    }
    co_return CarteDetailModel::structure(*data);
}
