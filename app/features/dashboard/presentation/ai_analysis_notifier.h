#pragma once

#include "core/providers/state_notifier.h"
#include "features/dashboard/presentation/ai_analysis_state.h"

#include <QCoroTask>
#include <QObject>

#include <array>
#include <memory>

class AiRepository;
class SessionSource;

// The three analyses, each fetched on its own and kept for the process once it succeeded; a
// missing or failed one is fetched again at the next load (the page asks each time it opens). A
// failure of one never touches the other two. A load asked while the same analysis is already
// being fetched waits for that fetch instead of sending a second request; when that fetch was
// for the previous user (its answer is dropped), the load then fetches for the current one. When
// the signed-in user changes, the state empties.
class AiAnalysisNotifier : public QObject, public StateNotifier<AiAnalysisState> {
    Q_OBJECT
  public:
    enum class Analysis { recurringFailures, predictiveAlerts, mttr };

    explicit AiAnalysisNotifier(std::shared_ptr<AiRepository> repository,
                                std::shared_ptr<SessionSource> session = {},
                                QObject* parent = nullptr);

    // Each ends when its fetch has ended (or at once when there is nothing to fetch); never fails.
    QCoro::Task<void> loadRecurringFailures();
    QCoro::Task<void> loadPredictiveAlerts();
    QCoro::Task<void> loadMTTR();

  signals:
    void settled(AiAnalysisNotifier::Analysis analysis);

  private:
    // Whether this load is to fetch: not when the analysis is there, nor once a fetch for the
    // current user that it joined has ended.
    QCoro::Task<bool> claim(Analysis analysis);
    bool loaded(Analysis analysis) const;
    bool begin(Analysis analysis);
    void end(Analysis analysis);
    QCoro::Task<void> waitFor(Analysis analysis);
    bool& inFlight(Analysis analysis) { return inFlight_[static_cast<std::size_t>(analysis)]; }
    void onSessionChanged(std::optional<int> userId);

    std::shared_ptr<AiRepository> repository_;
    std::shared_ptr<SessionSource> session_;
    std::optional<int> userId_;
    std::array<bool, 3> inFlight_{};
    // The generation each running fetch was sent in.
    std::array<quint64, 3> fetchGeneration_{};
    // Bumped at a change of user; an answer for an older value is dropped.
    quint64 generation_ = 0;
};
