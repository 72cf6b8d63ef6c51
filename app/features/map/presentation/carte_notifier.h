#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/map/domain/carte_details.h"
#include "features/map/presentation/carte_state.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

class CarteRepository;

// The map's state for the whole process: its loads, its filter, and the sheets' reads. Loads may
// overlap (the timer, the refresh and the retry buttons); only the newest one writes its points,
// its error and the end of loading, so an older slow answer never replaces newer points.
class CarteNotifier : public QObject, public StateNotifier<CarteState> {
    Q_OBJECT
  public:
    explicit CarteNotifier(std::shared_ptr<CarteRepository> repository, QObject* parent = nullptr);

    // Reads equipment, interventions, structures and figures together; ends when all four have.
    // Never fails: a failure keeps the previous points and figures and sets the error text (the
    // first failure's message, worded for users in French only).
    QCoro::Task<void> loadPoints();
    void setFilterType(const QString& type);

    QCoro::Task<Result<CarteRegionDetail>> getRegionDetail(int regionId);
    QCoro::Task<Result<CarteStructureDetail>> getStructureDetail(int structureId);
    // The region table (code to id), read on first use and kept, failure included, for the
    // process.
    QCoro::Task<Result<QHash<QString, int>>> regionCodes();

  signals:
    void regionCodesSettled();

  private:
    std::shared_ptr<CarteRepository> repository_;
    quint64 generation_ = 0;
    std::optional<Result<QHash<QString, int>>> regionCodes_;
    bool regionCodesLoading_ = false;
};
