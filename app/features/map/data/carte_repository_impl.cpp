/*
 * Carries out each map read in two steps: await the data source, then let CarteAnswers unwrap the
 * answer and a model class turn its JSON into domain values. An error from the unwrapping is
 * passed on and ends the read. The three point lists share points(), which picks the calling
 * thread or the worker by list length; the other answers are read in place. The worker is created
 * once per repository and serves those three.
 */
#include "features/map/data/carte_repository_impl.h"

#include "core/utils/background_worker.h"
#include "features/map/data/carte_answers.h"
#include "features/map/data/carte_detail_model.h"
#include "features/map/data/carte_point_model.h"
#include "features/map/data/carte_remote_data_source.h"
#include "features/map/data/carte_stats_model.h"

namespace {

// Lists longer than this are read on the worker.
constexpr qsizetype kWorkerFrom = 500;

// Stops at the first unreadable element and returns its error, dropping the points already read,
// so a list is either complete or failed.
Result<QList<CartePoint>> readPoints(const QList<JsonValue>& list) {
    QList<CartePoint> points;
    points.reserve(list.size());
    for (const JsonValue& element : list) {
        Result<CartePoint> point = CartePointModel::fromJson(element);
        if (!point) {
            return fail(point.error());
        }
        points.append(std::move(*point));
    }
    return points;
}

// Built outside the coroutine: GCC 12 miscompiles capturing lambdas written inside one.
auto readPointsJob(QList<JsonValue> list) {
    // The job owns its list, so the worker reads nothing that belongs to the waiting coroutine.
    return [list = std::move(list)] {
        return readPoints(list);
    };
}

}  // namespace

CarteRepositoryImpl::CarteRepositoryImpl(std::shared_ptr<CarteRemoteDataSource> remote)
    : remote_(std::move(remote)),
      worker_(std::make_shared<BackgroundWorker>(QStringLiteral("carte-points"))) {}

QCoro::Task<Result<QList<CartePoint>>> CarteRepositoryImpl::points(ApiResult<ApiResponse> outcome) {
    const Result<QList<JsonValue>> list = CarteAnswers::list(outcome);
    if (!list) {
        co_return fail(list.error());
    }
    // A list of 499 is read here and one of 500 goes to the worker.
    if (list->size() < kWorkerFrom) {
        co_return readPoints(*list);
    }
    // The local copy keeps the worker alive until the job is done, even if the repository is
    // released during the wait; no member is used after it.
    std::shared_ptr<BackgroundWorker> worker = worker_;
    Result<QList<CartePoint>> read = co_await worker->run(readPointsJob(*list));
    co_return read;
}

QCoro::Task<Result<QList<CartePoint>>> CarteRepositoryImpl::getEquipements() {
    ApiResult<ApiResponse> outcome = co_await remote_->getEquipements();
    // points() is called on this object after a wait, so the repository must still exist;
    // CarteNotifier holds a shared_ptr to it during the call.
    Result<QList<CartePoint>> read = co_await points(std::move(outcome));
    co_return read;
}

QCoro::Task<Result<QList<CartePoint>>> CarteRepositoryImpl::getInterventions() {
    ApiResult<ApiResponse> outcome = co_await remote_->getInterventions();
    Result<QList<CartePoint>> read = co_await points(std::move(outcome));
    co_return read;
}

QCoro::Task<Result<QList<CartePoint>>> CarteRepositoryImpl::getStructures() {
    ApiResult<ApiResponse> outcome = co_await remote_->getStructures();
    Result<QList<CartePoint>> read = co_await points(std::move(outcome));
    co_return read;
}

QCoro::Task<Result<CarteStats>> CarteRepositoryImpl::getStats() {
    const ApiResult<ApiResponse> outcome = co_await remote_->getStats();
    const Result<JsonValue> data = CarteAnswers::data(outcome);
    if (!data) {
        co_return fail(data.error());
    }
    // CarteStatsModel has no failure of its own, so an unreadable figure becomes 0 and the read
    // still succeeds.
    co_return CarteStatsModel::fromJson(*data);
}

QCoro::Task<Result<QHash<QString, int>>> CarteRepositoryImpl::getRegionCodes() {
    const ApiResult<ApiResponse> outcome = co_await remote_->getRegions();
    const Result<QList<JsonValue>> list = CarteAnswers::list(outcome);
    if (!list) {
        co_return fail(list.error());
    }
    // Unlike in a list of points, one bad region does not fail the read: regionCodes skips it.
    co_return CarteDetailModel::regionCodes(*list);
}

QCoro::Task<Result<CarteRegionDetail>> CarteRepositoryImpl::getRegionDetail(int regionId) {
    const ApiResult<ApiResponse> outcome = co_await remote_->getRegionDetail(regionId);
    const Result<JsonValue> data = CarteAnswers::data(outcome);
    if (!data) {
        co_return fail(data.error());
    }
    co_return CarteDetailModel::region(*data);
}

QCoro::Task<Result<CarteStructureDetail>> CarteRepositoryImpl::getStructureDetail(int structureId) {
    const ApiResult<ApiResponse> outcome = co_await remote_->getStructureDetail(structureId);
    const Result<JsonValue> data = CarteAnswers::data(outcome);
    if (!data) {
        co_return fail(data.error());
    }
    co_return CarteDetailModel::structure(*data);
}
