/*
 * Holds the state the intervention screens show and runs the repository calls that change it. The
 * pages live in a separate list object, whose loading starts and failures are mirrored into
 * errorMessage; details, figures and the day's interventions are loaded straight into the state.
 * Each of these three loads takes a number from its own counter and drops its answer if a newer
 * load has begun. Writes go through runWrite, with one callback that updates what is held and
 * another that records the failure. When a known user leaves or is replaced, the list and state
 * are reset.
 */
#include "features/interventions/presentation/intervention_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/interventions/domain/intervention_repository.h"
#include "features/interventions/domain/intervention_use_cases.h"
#include "l10n/app_localizations.h"
#include "shared/kit/write_run.h"

#include <QPointer>

namespace {

// Built outside coroutines (GCC 12 and lambdas with captures in coroutine bodies).
SessionSource::Listener sessionWatcher(QPointer<InterventionNotifier> notifier,
                                       std::function<void(std::optional<int>)> onChange) {
    // The QPointer becomes null once the notifier is destroyed, so a late session notice does not
    // reach onChange, which captures the notifier's this.
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

ListKey keyOf(const Intervention& i) {
    // An intervention without an id gets key 0, so two of them would share a key.
    return ListKey(i.id.value_or(0));
}

}  // namespace

std::shared_ptr<InterventionList> InterventionNotifier::makeList(
    std::shared_ptr<InterventionRepository> repository) {
    // The fetch holds the repository itself, not the notifier, so it does not depend on the
    // notifier's lifetime. The page size goes both to the request and to the list, and the two
    // must agree.
    return std::make_shared<InterventionList>(
        [repository](InterventionFilters filters, int page) {
            return repository->getInterventions(page, InterventionRepository::kPageSize,
                                                filters.search, filters.statut, filters.type);
        },
        keyOf, InterventionRepository::kPageSize);
}

// makeList is given the member repository_, because the parameter has already been moved from.
InterventionNotifier::InterventionNotifier(std::shared_ptr<InterventionRepository> repository,
                                           std::shared_ptr<SessionSource> session, QObject* parent)
    : QObject(parent),
      StateNotifier(InterventionState{}),
      repository_(std::move(repository)),
      list_(makeList(repository_)),
      session_(std::move(session)) {
    list_->listen(this, [this](const InterventionList::State& s) { onListChanged(s); });
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<InterventionNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

void InterventionNotifier::onListChanged(const InterventionList::State& list) {
    // A list load starting clears the last failure; its own failure becomes the last one.
    if (list.isLoading && !listWasLoading_) {
        update([](InterventionState& s) { s.errorMessage.reset(); });
    }
    // Only the moment a load ends counts. Without listWasLoading_, an error still held by the list
    // would be reported again at each later change.
    if (!list.isLoading && listWasLoading_ && list.error) {
        failed(list.error->message());
    }
    listWasLoading_ = list.isLoading;
}

void InterventionNotifier::onSessionChanged(std::optional<int> userId) {
    // A notice for the same user keeps what is loaded.
    if (userId == userId_) {
        return;
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    // Going from nobody to user 5 only records the id. Going from 5 to 7, or to nobody, raises the
    // counters, so that answers still on their way for user 5 are dropped, then empties the list
    // and the state.
    if (hadUser) {
        ++detailGeneration_;
        ++statsGeneration_;
        ++todayGeneration_;
        ++sessionGeneration_;
        list_->reset();
        // Makes the next list load count as a start in onListChanged, even if the reset cut one
        // short.
        listWasLoading_ = false;
        setState(InterventionState{});
    }
}

void InterventionNotifier::failed(const QString& message) {
    update([&message](InterventionState& s) { s.errorMessage = message; });
}

QCoro::Task<void> InterventionNotifier::loadInterventions() {
    // The local copy keeps the list alive until the reload ends, even if the notifier goes first.
    const std::shared_ptr<InterventionList> list = list_;
    co_await list->reload();
}

// Clears the previous selection at once, so old details do not show while others load. If load 1
// is overtaken by load 2, its answer finds the counter at 2 and changes nothing; isDetailLoading
// then stays true until load 2 ends.
QCoro::Task<void> InterventionNotifier::loadInterventionById(int id) {
    QPointer<InterventionNotifier> self(this);
    const quint64 generation = ++detailGeneration_;
    InterventionState started = state();
    started.isDetailLoading = true;
    started.selectedIntervention.reset();
    setState(std::move(started));
    // A local copy, since the notifier and its members may be gone when the coroutine resumes.
    const std::shared_ptr<InterventionRepository> repository = repository_;
    const Result<Intervention> answer = co_await repository->getInterventionById(id);
    // self is tested first because the counter is a member of the object it watches.
    if (!self || generation != detailGeneration_) {
        co_return;
    }
    // The state is read afresh: other loads may have changed it during the wait, and writing back
    // the earlier copy would undo them.
    InterventionState next = state();
    next.isDetailLoading = false;
    if (answer) {
        next.selectedIntervention = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

QCoro::Task<Result<Intervention>> InterventionNotifier::fetchIntervention(int id) {
    QPointer<InterventionNotifier> self(this);
    co_await loadInterventionById(id);
    if (!self) {
        co_return fail(ServerFailure());
    }
    const InterventionState& s = self->state();
    // The load leaves its outcome in the state, where a newer load may have put another
    // intervention; comparing ids keeps that one from being returned as the answer.
    if (s.selectedIntervention && s.selectedIntervention->id == id) {
        const Intervention found = *s.selectedIntervention;
        co_return found;
    }
    // The failure's own text, with a retry: never the kit's "not found" page, which offers none.
    const QString message = s.errorMessage.value_or(
        AppLocalizations::current().twin(u"Intervention introuvable", u"Intervention not found"));
    co_return fail(ServerFailure(message));
}

QCoro::Task<Result<Intervention>> InterventionNotifier::createIntervention(QJsonObject body) {
    // An accepted creation goes to the front of the list without a reload. The callbacks take the
    // notifier as an argument and capture nothing, so they hold no pointer of their own to it
    // while the write runs.
    return runWrite(
        this, CreateIntervention(repository_).call(std::move(body)),
        [](InterventionNotifier& self, const Intervention& created) {
            self.list_->prepend(created);
        },
        [](InterventionNotifier& self, const Failure& failure) { self.failed(failure.message()); });
}

// Updates the list's row and the selected intervention together, so that the list and the detail
// show the same version.
void InterventionNotifier::putChanged(const Intervention& changed) {
    list_->replace(changed);
    InterventionState next = state();
    next.selectedIntervention = changed;
    setState(std::move(next));
}

// The common ending of update, start and complete: each passes its own operation, and the outcome
// is handled the same way.
QCoro::Task<Result<Intervention>> InterventionNotifier::change(
    QCoro::Task<Result<Intervention>> operation) {
    return runWrite(
        this, std::move(operation),
        [](InterventionNotifier& self, const Intervention& changed) { self.putChanged(changed); },
        [](InterventionNotifier& self, const Failure& failure) { self.failed(failure.message()); });
}

QCoro::Task<Result<Intervention>> InterventionNotifier::updateIntervention(int id,
                                                                           QJsonObject body) {
    return change(UpdateIntervention(repository_).call(id, std::move(body)));
}

QCoro::Task<Result<Intervention>> InterventionNotifier::startIntervention(int id) {
    return change(StartIntervention(repository_).call(id));
}

QCoro::Task<Result<Intervention>> InterventionNotifier::completeIntervention(int id,
                                                                             QJsonObject body) {
    return change(CompleteIntervention(repository_).call(id, std::move(body)));
}

// The callback holds the id by value: it runs once the deletion ends, from runWrite.
QCoro::Task<Result<void>> InterventionNotifier::deleteIntervention(int id) {
    return runWrite(
        this, DeleteIntervention(repository_).call(id),
        [id](InterventionNotifier& self) { self.list_->remove(ListKey(id)); },
        [](InterventionNotifier& self, const Failure& failure) { self.failed(failure.message()); });
}

// Follows the same steps as the detail load, with a separate counter, so refreshing the day does
// not cancel details or figures under way. The earlier interventions stay in the state during the
// load and after a failure.
QCoro::Task<void> InterventionNotifier::loadToday() {
    QPointer<InterventionNotifier> self(this);
    const quint64 generation = ++todayGeneration_;
    InterventionState started = state();
    started.isTodayLoading = true;
    setState(std::move(started));
    const std::shared_ptr<InterventionRepository> repository = repository_;
    const Result<QList<Intervention>> answer = co_await repository->getToday();
    if (!self || generation != todayGeneration_) {
        co_return;
    }
    InterventionState next = state();
    next.isTodayLoading = false;
    if (answer) {
        next.todayInterventions = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

QCoro::Task<void> InterventionNotifier::loadStats() {
    QPointer<InterventionNotifier> self(this);
    const quint64 generation = ++statsGeneration_;
    InterventionState started = state();
    started.isStatsLoading = true;
    setState(std::move(started));
    const std::shared_ptr<InterventionRepository> repository = repository_;
    const Result<InterventionStats> answer = co_await repository->getStats();
    if (!self || generation != statsGeneration_) {
        co_return;
    }
    InterventionState next = state();
    next.isStatsLoading = false;
    if (answer) {
        next.stats = *answer;
    } else {
        // Figures already held survive a failure. If there were none, stats stays absent, which
        // makes the feed ask for them again on its next load.
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

QCoro::Task<Result<QByteArray>> InterventionNotifier::exportInterventions(QString format,
                                                                          QList<int> ids) {
    // Takes the filters the list holds at the moment of the call; the ids are passed on as given.
    const InterventionFilters filters = list_->state().filters;
    return repository_->exportInterventions(std::move(format), filters.statut, filters.search,
                                            std::move(ids));
}
