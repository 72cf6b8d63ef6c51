/*
 * Loads and writes run as coroutines that come back to the notifier after a wait, so two counters
 * say whether an answer still counts. A load takes a new `generation_` before waiting and drops
 * its answer if the number has moved since; a change of user moves both counters and empties the
 * state. The session's watcher feeds `onSessionChanged`, and writes go through `runWrite` with
 * callbacks that edit a copy of the current state.
 */
#include "features/stock/presentation/mouvement_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/stock/domain/stock_repository.h"
#include "features/stock/domain/stock_use_cases.h"
#include "shared/kit/write_run.h"

#include <QPointer>

namespace {

// Built outside the coroutines (GCC 12 and lambdas with captures in coroutine bodies).
SessionSource::Listener sessionWatcher(QPointer<MouvementNotifier> notifier,
                                       std::function<void(std::optional<int>)> onChange) {
    // The guard is tested first because `onChange` holds a raw `this`, which would dangle once the
    // notifier is destroyed.
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

}  // namespace

MouvementNotifier::MouvementNotifier(std::shared_ptr<StockRepository> repository,
                                     std::shared_ptr<SessionSource> session, QObject* parent)
    : QObject(parent),
      StateNotifier(MouvementState{}),
      repository_(std::move(repository)),
      session_(std::move(session)) {
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<MouvementNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

void MouvementNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    // Going from no user to user 5 empties nothing; from 5 to 7, or from 5 to none, drops the
    // history and outdates a load still waiting.
    if (hadUser) {
        ++generation_;
        ++sessionGeneration_;
        setState(MouvementState{});
    }
}

QCoro::Task<void> MouvementNotifier::loadMouvements(int articleId) {
    QPointer<MouvementNotifier> self(this);
    const quint64 generation = ++generation_;
    MouvementState start = state();
    // Reloading the same article keeps its rows on screen while the answer is awaited.
    if (start.articleId != articleId) {
        start.mouvements.clear();
        start.total = 0;
        start.currentPage = 1;
        start.articleId = articleId;
    }
    start.isLoading = true;
    start.errorMessage.reset();
    setState(std::move(start));
    // The coroutine's own reference keeps the repository alive if the notifier is destroyed during
    // the wait.
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<PaginatedMouvements> answer = co_await repository->getMouvements(articleId);
    if (!self || generation != self->generation_) {
        co_return;  // another history was asked for meanwhile
    }
    // Read again after the wait, since a movement recorded meanwhile may have changed the state.
    MouvementState next = self->state();
    next.isLoading = false;
    if (answer) {
        next.mouvements = answer->items;
        next.total = answer->total;
        next.currentPage = answer->page;
    } else {
        next.errorMessage = answer.error().message();
    }
    self->setState(std::move(next));
}

QCoro::Task<Result<StockMouvement>> MouvementNotifier::createMouvement(QJsonObject data) {
    return runWrite(
        this, CreateStockMouvement(repository_).call(std::move(data)),
        [](MouvementNotifier& self, const StockMouvement& recorded) {
            MouvementState next = self.state();
            if (next.articleId == recorded.articleId) {
                next.mouvements.prepend(recorded);
                next.total += 1;
            }
            self.setState(std::move(next));
        },
        [](MouvementNotifier& self, const Failure& failure) {
            MouvementState next = self.state();
            next.errorMessage = failure.message();
            self.setState(std::move(next));
        });
}
