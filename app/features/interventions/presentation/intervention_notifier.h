#pragma once

#include "core/providers/state_notifier.h"
#include "features/interventions/domain/intervention_filters.h"
#include "features/interventions/presentation/intervention_state.h"
#include "shared/kit/paged_list_controller.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <memory>

class InterventionRepository;
class SessionSource;

// The intervention list's pages, 8 at a time, with their filters. Overlapping loads (quick
// filter changes) keep only the newest answer.
using InterventionList = PagedListController<Intervention, InterventionFilters>;

// The operations of the intervention screens: the list (through InterventionList), the statistics,
// the day's interventions, one intervention, and the writes, which patch the list in place (a
// creation first and counted, a change in its place, a deletion out and uncounted). Held for the
// process; emptied when the signed-in user changes.
class InterventionNotifier : public QObject, public StateNotifier<InterventionState> {
    Q_OBJECT
  public:
    InterventionNotifier(std::shared_ptr<InterventionRepository> repository,
                         std::shared_ptr<SessionSource> session = {}, QObject* parent = nullptr);

    static std::shared_ptr<InterventionList> makeList(
        std::shared_ptr<InterventionRepository> repository);

    const std::shared_ptr<InterventionList>& list() const { return list_; }

    // The list's current page again, with the current filters.
    QCoro::Task<void> loadInterventions();
    QCoro::Task<void> loadInterventionById(int id);
    // loadInterventionById, answered as a detail page reads it: the intervention now selected, or
    // a failure carrying the text left in the state ("Intervention introuvable" when none).
    QCoro::Task<Result<Intervention>> fetchIntervention(int id);
    // The writes answer how they ended (never queued: a write without the server is refused),
    // the server's field messages with a refusal; a refusal's text is also left in the state.
    QCoro::Task<Result<Intervention>> createIntervention(QJsonObject body);
    QCoro::Task<Result<Intervention>> updateIntervention(int id, QJsonObject body);
    QCoro::Task<Result<void>> deleteIntervention(int id);
    QCoro::Task<Result<Intervention>> startIntervention(int id);
    QCoro::Task<Result<Intervention>> completeIntervention(int id, QJsonObject body);
    QCoro::Task<void> loadToday();
    QCoro::Task<void> loadStats();
    // The list as a file made by the server ("pdf" or "csv"): for the current status and search
    // (never the type), or for `ids` only when there are any.
    QCoro::Task<Result<QByteArray>> exportInterventions(QString format, QList<int> ids = {});

    // Moves on when the signed-in user changes: a write that ends after it leaves the state.
    quint64 writeEpoch() const { return sessionGeneration_; }

  private:
    QCoro::Task<Result<Intervention>> change(QCoro::Task<Result<Intervention>> operation);
    void failed(const QString& message);
    void putChanged(const Intervention& changed);
    void onListChanged(const InterventionList::State& list);
    void onSessionChanged(std::optional<int> userId);

    std::shared_ptr<InterventionRepository> repository_;
    std::shared_ptr<InterventionList> list_;
    std::shared_ptr<SessionSource> session_;
    std::optional<int> userId_;
    bool listWasLoading_ = false;
    // Each bumped by its load and at a change of user: an older answer is dropped.
    quint64 detailGeneration_ = 0;
    quint64 statsGeneration_ = 0;
    quint64 todayGeneration_ = 0;
    quint64 sessionGeneration_ = 0;
};
