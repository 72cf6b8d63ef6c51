/*
 * Loads three analyses independently, with one state and one loading flag shared between them.
 * Each load first claims its analysis, which either starts a fetch, joins a running one or finds
 * nothing to do; it then awaits the repository, stores the answer and ends the fetch, which wakes
 * the loads that joined. A generation number, raised when a signed-in user changes or leaves,
 * decides whether an answer may still be stored. Since the notifier can be destroyed during any
 * wait, each coroutine checks a QPointer before touching members again.
 */
#include "features/dashboard/presentation/ai_analysis_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/dashboard/domain/ai_repository.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>

namespace {

const QString kRecurringError = QStringLiteral("Erreur chargement pannes récurrentes");
const QString kAlertsError = QStringLiteral("Erreur chargement alertes prédictives");
const QString kMttrError = QStringLiteral("Erreur calcul MTTR");

// Works on a copy of the state for the caller to set. Success leaves the error alone because
// begin() has already cleared it.
AiAnalysisState withRecurring(AiAnalysisState s, const Result<QList<RecurringFailure>>& result) {
    if (result) {
        s.recurringFailures = *result;
    } else {
        s.recurringFailures = QList<RecurringFailure>{};
        s.recurringFailuresError = kRecurringError;
    }
    return s;
}

AiAnalysisState withAlerts(AiAnalysisState s, const Result<QList<PredictiveAlert>>& result) {
    if (result) {
        s.predictiveAlerts = *result;
    } else {
        s.predictiveAlerts = QList<PredictiveAlert>{};
        s.predictiveAlertsError = kAlertsError;
    }
    return s;
}

AiAnalysisState withMttr(AiAnalysisState s, const Result<std::optional<MttrSummary>>& result) {
    if (result) {
        // Something other than a record keeps none: the next opening asks again.
        if (*result) {
            s.mttrData = **result;
        }
    } else {
        s.mttrData.reset();
        s.mttrError = kMttrError;
    }
    return s;
}

// The pointer is tested before onChange runs, because that callback uses the notifier through a
// bare this.
SessionSource::Listener sessionWatcher(QPointer<AiAnalysisNotifier> notifier,
                                       std::function<void(std::optional<int>)> onChange) {
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

}  // namespace

AiAnalysisNotifier::AiAnalysisNotifier(std::shared_ptr<AiRepository> repository,
                                       std::shared_ptr<SessionSource> session, QObject* parent)
    : QObject(parent),
      StateNotifier(AiAnalysisState{}),
      repository_(std::move(repository)),
      session_(std::move(session)) {
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<AiAnalysisNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

void AiAnalysisNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;
    }
    // Going from nobody to user 7 only records the id and keeps the state; going from 7 to 9, or
    // from 7 to nobody, empties it and raises the generation.
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    if (hadUser) {
        ++generation_;
        const bool running =
            std::any_of(inFlight_.begin(), inFlight_.end(), [](bool b) { return b; });
        AiAnalysisState empty;
        // Fetches for the previous user are not cancelled, so the flag stays up until end() sees
        // the last one finish.
        empty.isLoading = running;
        setState(empty);
    }
}

bool AiAnalysisNotifier::loaded(Analysis analysis) const {
    const AiAnalysisState& s = state();
    switch (analysis) {
        case Analysis::recurringFailures:
            // Both tests are needed: a failure also stores an empty list, which alone would look
            // loaded. An empty list from a successful answer does count as loaded.
            return s.recurringFailures && !s.recurringFailuresError;
        case Analysis::predictiveAlerts:
            return s.predictiveAlerts && !s.predictiveAlertsError;
        case Analysis::mttr:
            return s.mttrData && !s.mttrError;
    }
    return false;
}

QCoro::Task<bool> AiAnalysisNotifier::claim(Analysis analysis) {
    QPointer<AiAnalysisNotifier> self(this);
    while (!loaded(analysis)) {
        if (begin(analysis)) {
            co_return true;
        }
        // Read before the wait, since another waiting load may start a new fetch and overwrite
        // this entry.
        const quint64 joined = fetchGeneration_[static_cast<std::size_t>(analysis)];
        co_await waitFor(analysis);
        // When the joined fetch was for the current generation, its outcome stands even if it
        // failed, so a joining load does not retry. Otherwise the loop tries to claim again.
        if (!self || joined == generation_) {
            co_return false;
        }
        // The fetch joined was for the previous user: its answer went nowhere.
    }
    co_return false;
}

bool AiAnalysisNotifier::begin(Analysis analysis) {
    if (inFlight(analysis)) {
        return false;
    }
    // No suspension separates the test from this assignment, so two loads cannot both start the
    // same analysis.
    inFlight(analysis) = true;
    fetchGeneration_[static_cast<std::size_t>(analysis)] = generation_;
    update([analysis](AiAnalysisState& s) {
        s.isLoading = true;
        switch (analysis) {
            case Analysis::recurringFailures:
                s.recurringFailuresError.reset();
                break;
            case Analysis::predictiveAlerts:
                s.predictiveAlertsError.reset();
                break;
            case Analysis::mttr:
                s.mttrError.reset();
                break;
        }
    });
    return true;
}

void AiAnalysisNotifier::end(Analysis analysis) {
    // Cleared before the signal, so that the loads it wakes find the analysis free.
    inFlight(analysis) = false;
    const bool running = std::any_of(inFlight_.begin(), inFlight_.end(), [](bool b) { return b; });
    update([running](AiAnalysisState& s) { s.isLoading = running; });
    emit settled(analysis);
}

QCoro::Task<void> AiAnalysisNotifier::waitFor(Analysis analysis) {
    QPointer<AiAnalysisNotifier> self(this);
    // The signal fires for all three analyses, so each wake-up tests this one again; another load
    // may also have restarted it meanwhile.
    while (self && inFlight(analysis)) {
        co_await qCoro(this, &AiAnalysisNotifier::settled);
    }
}

QCoro::Task<void> AiAnalysisNotifier::loadRecurringFailures() {
    const Analysis which = Analysis::recurringFailures;
    QPointer<AiAnalysisNotifier> self(this);
    const bool fetch = co_await claim(which);
    if (!self || !fetch) {
        co_return;
    }
    const quint64 generation = generation_;
    // This copy keeps the repository alive through the wait even if the notifier is destroyed.
    const std::shared_ptr<AiRepository> repository = repository_;
    const Result<QList<RecurringFailure>> result = co_await repository->getRecurringFailures();
    if (!self) {
        co_return;
    }
    if (generation == generation_) {
        setState(withRecurring(state(), result));
    }
    // Runs for dropped answers too; otherwise the analysis would stay in flight and later loads
    // would wait without end.
    end(which);
}

QCoro::Task<void> AiAnalysisNotifier::loadPredictiveAlerts() {
    const Analysis which = Analysis::predictiveAlerts;
    QPointer<AiAnalysisNotifier> self(this);
    const bool fetch = co_await claim(which);
    if (!self || !fetch) {
        co_return;
    }
    const quint64 generation = generation_;
    const std::shared_ptr<AiRepository> repository = repository_;
    const Result<QList<PredictiveAlert>> result = co_await repository->getPredictiveAlerts();
    if (!self) {
        co_return;
    }
    // An answer requested in generation 0 that arrives in generation 1 is not stored, so one
    // user's alerts do not reach the next.
    if (generation == generation_) {
        setState(withAlerts(state(), result));
    }
    end(which);
}

QCoro::Task<void> AiAnalysisNotifier::loadMTTR() {
    const Analysis which = Analysis::mttr;
    QPointer<AiAnalysisNotifier> self(this);
    const bool fetch = co_await claim(which);
    if (!self || !fetch) {
        co_return;
    }
    const quint64 generation = generation_;
    const std::shared_ptr<AiRepository> repository = repository_;
    const Result<std::optional<MttrSummary>> result = co_await repository->getMttr();
    if (!self) {
        co_return;
    }
    if (generation == generation_) {
        // The state is read after the wait, so results the other analyses stored meanwhile are
        // kept.
        setState(withMttr(state(), result));
    }
    end(which);
}
