/*
 * Holds the map's state and refreshes it from the repository. loadPoints publishes a loading
 * state, starts four reads, then publishes one final state built from all of them or from the
 * first failure. The two detail reads pass their result straight to the caller without touching
 * the state, and regionCodes shares one read among concurrent callers. This object may be
 * destroyed during a wait, so code that uses members afterwards first checks that it still exists.
 */
#include "features/map/presentation/carte_notifier.h"

#include "features/map/domain/carte_repository.h"

#include <QCoroSignal>
#include <QPointer>

CarteNotifier::CarteNotifier(std::shared_ptr<CarteRepository> repository, QObject* parent)
    : QObject(parent),
      StateNotifier<CarteState>(CarteState{}),
      repository_(std::move(repository)) {}

QCoro::Task<void> CarteNotifier::loadPoints() {
    // Each load takes a new number. If load 2 starts while load 1 waits, load 1 finds 1 against 2
    // and leaves the state to load 2.
    const quint64 ticket = ++generation_;
    CarteState loading = state();
    loading.isLoading = true;
    loading.error.reset();
    setState(std::move(loading));

    QPointer<CarteNotifier> self(this);
    std::shared_ptr<CarteRepository> repository = repository_;
    // The four reads leave together; the load lasts as long as the slowest.
    QCoro::Task<Result<QList<CartePoint>>> equipementsTask = repository->getEquipements();
    QCoro::Task<Result<QList<CartePoint>>> interventionsTask = repository->getInterventions();
    QCoro::Task<Result<QList<CartePoint>>> structuresTask = repository->getStructures();
    QCoro::Task<Result<CarteStats>> statsTask = repository->getStats();
    Result<QList<CartePoint>> equipements = co_await std::move(equipementsTask);
    Result<QList<CartePoint>> interventions = co_await std::move(interventionsTask);
    Result<QList<CartePoint>> structures = co_await std::move(structuresTask);
    const Result<CarteStats> stats = co_await std::move(statsTask);
    // self is tested first because generation_ is a member and cannot be read once the notifier is
    // gone.
    if (!self || ticket != generation_) {
        co_return;
    }
    // Read again after the wait, so a filter chosen during the load is kept.
    CarteState next = state();
    next.isLoading = false;
    std::optional<Failure> failure;
    for (const Result<QList<CartePoint>>* part : {&equipements, &interventions, &structures}) {
        if (!*part && !failure) {
            failure = part->error();
        }
    }
    if (!stats && !failure) {
        failure = stats.error();
    }
    if (failure) {
        // The earlier points, revision and stats stay in place; a single failed read discards the
        // other three answers.
        next.error = failure->message();
    } else {
        QList<CartePoint> points = std::move(*equipements);
        points.reserve(points.size() + interventions->size() + structures->size());
        points.append(std::move(*interventions));
        points.append(std::move(*structures));
        next.points = std::move(points);
        ++next.pointsRevision;
        next.stats = *stats;
    }
    setState(std::move(next));
}

void CarteNotifier::setFilterType(const QString& type) {
    CarteState next = state();
    next.filterType = type;
    setState(std::move(next));
}

QCoro::Task<Result<CarteRegionDetail>> CarteNotifier::getRegionDetail(int regionId) {
    std::shared_ptr<CarteRepository> repository = repository_;
    Result<CarteRegionDetail> detail = co_await repository->getRegionDetail(regionId);
    co_return detail;
}

QCoro::Task<Result<CarteStructureDetail>> CarteNotifier::getStructureDetail(int structureId) {
    std::shared_ptr<CarteRepository> repository = repository_;
    Result<CarteStructureDetail> detail = co_await repository->getStructureDetail(structureId);
    co_return detail;
}

QCoro::Task<Result<QHash<QString, int>>> CarteNotifier::regionCodes() {
    QPointer<CarteNotifier> self(this);
    while (regionCodesLoading_) {
        co_await qCoro(this, &CarteNotifier::regionCodesSettled);
        if (!self) {
            co_return fail(ServerFailure(QString(), FailureCode::unknown));
        }
    }
    if (!regionCodes_) {
        regionCodesLoading_ = true;
        std::shared_ptr<CarteRepository> repository = repository_;
        Result<QHash<QString, int>> codes = co_await repository->getRegionCodes();
        if (!self) {
            co_return codes;
        }
        // Store the result and clear the flag before the signal: a resumed waiter tests both, and
        // with the flag still set it would wait for another signal.
        regionCodes_ = codes;
        regionCodesLoading_ = false;
        emit regionCodesSettled();
    }
    Result<QHash<QString, int>> result = *regionCodes_;
    co_return result;
}
