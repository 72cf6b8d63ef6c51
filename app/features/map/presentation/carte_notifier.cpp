#include "features/map/presentation/carte_notifier.h"

#include "features/map/domain/carte_repository.h"

#include <QCoroSignal>
#include <QPointer>

CarteNotifier::CarteNotifier(std::shared_ptr<CarteRepository> repository, QObject* parent)
    : QObject(parent),
      StateNotifier<CarteState>(CarteState{}),
      repository_(std::move(repository)) {}

QCoro::Task<void> CarteNotifier::loadPoints() {
    const quint64 ticket = ++generation_;
    CarteState loading = state();
    loading.isLoading = true;
    loading.error.reset();
    setState(std::move(loading));

    QPointer<CarteNotifier> self(this);
    std::shared_ptr<CarteRepository> repository = repository_;
    // The four reads leave together; the load lasts as long as the slowest.
    QCoro::Task<CarteResult<QList<CartePoint>>> equipementsTask = repository->getEquipements();
    QCoro::Task<CarteResult<QList<CartePoint>>> interventionsTask = repository->getInterventions();
    QCoro::Task<CarteResult<QList<CartePoint>>> structuresTask = repository->getStructures();
    QCoro::Task<CarteResult<CarteStats>> statsTask = repository->getStats();
    CarteResult<QList<CartePoint>> equipements = co_await std::move(equipementsTask);
    CarteResult<QList<CartePoint>> interventions = co_await std::move(interventionsTask);
    CarteResult<QList<CartePoint>> structures = co_await std::move(structuresTask);
    const CarteResult<CarteStats> stats = co_await std::move(statsTask);
    if (!self || ticket != generation_) {
        co_return;
    }
    CarteState next = state();
    next.isLoading = false;
    std::optional<CarteFailure> failure;
    for (const CarteResult<QList<CartePoint>>* part : {&equipements, &interventions, &structures}) {
        if (!*part && !failure) {
            failure = part->error();
        }
    }
    if (!stats && !failure) {
        failure = stats.error();
    }
    if (failure) {
        next.error = formatError(*failure);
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

QCoro::Task<CarteResult<CarteRegionDetail>> CarteNotifier::getRegionDetail(int regionId) {
    std::shared_ptr<CarteRepository> repository = repository_;
    CarteResult<CarteRegionDetail> detail = co_await repository->getRegionDetail(regionId);
    co_return detail;
}

QCoro::Task<CarteResult<CarteStructureDetail>> CarteNotifier::getStructureDetail(int structureId) {
    std::shared_ptr<CarteRepository> repository = repository_;
    CarteResult<CarteStructureDetail> detail = co_await repository->getStructureDetail(structureId);
    co_return detail;
}

QCoro::Task<CarteResult<QHash<QString, int>>> CarteNotifier::regionCodes() {
    QPointer<CarteNotifier> self(this);
    while (regionCodesLoading_) {
        co_await qCoro(this, &CarteNotifier::regionCodesSettled);
        if (!self) {
            co_return tl::unexpected(CarteFailure{});
        }
    }
    if (!regionCodes_) {
        regionCodesLoading_ = true;
        std::shared_ptr<CarteRepository> repository = repository_;
        CarteResult<QHash<QString, int>> codes = co_await repository->getRegionCodes();
        if (!self) {
            co_return codes;
        }
        regionCodes_ = codes;
        regionCodesLoading_ = false;
        emit regionCodesSettled();
    }
    CarteResult<QHash<QString, int>> result = *regionCodes_;
    co_return result;
}

QString CarteNotifier::formatError(const CarteFailure& failure) {
    using Kind = CarteFailure::Kind;
    switch (failure.kind) {
        case Kind::serverMessage:
            return failure.message;
        case Kind::connectionTimeout:
            return QStringLiteral("Delai de connexion depasse. Verifiez votre connexion.");
        case Kind::receiveTimeout:
            return QStringLiteral("Delai de reponse depasse.");
        case Kind::connectionError:
            return QStringLiteral("Impossible de se connecter au serveur.");
        case Kind::network:
            return QStringLiteral("Erreur reseau: ") +
                   (failure.message.isEmpty() ? QStringLiteral("null") : failure.message);
        case Kind::refused:
            return QStringLiteral("Exception: ") + failure.message;
        case Kind::unreadable:
            return failure.message;
    }
    return failure.message;
}
