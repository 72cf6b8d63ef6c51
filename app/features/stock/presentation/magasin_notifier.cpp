/*
 * Keeps the stores, their statistics and the busy flags in one MagasinState, which each operation
 * copies, changes and sets again as a whole. Paging is left to list_, which reaches the state
 * through the member pointers and the two lambdas given in the constructor. Writes go through
 * runWrite, whose callbacks patch the loaded list or store the failure's text. Two counters mark
 * answers that come too late: statsGeneration_ for the statistics, sessionGeneration_ for the
 * writes through writeEpoch(). When a known user leaves or is replaced, both move on and the state
 * is emptied.
 */
#include "features/stock/presentation/magasin_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/stock/domain/stock_repository.h"
#include "features/stock/domain/stock_use_cases.h"
#include "features/stock/presentation/stock_filter_notifier.h"
#include "features/stock/presentation/stock_list_edits.h"
#include "shared/kit/write_run.h"

#include <QPointer>

#include <exception>

namespace {

// Built outside the coroutines (GCC 12 and lambdas with captures in coroutine bodies).
SessionSource::Listener sessionWatcher(QPointer<MagasinNotifier> notifier,
                                       std::function<void(std::optional<int>)> onChange) {
    // onChange holds a bare pointer to the notifier, so the guarded one is tested before each
    // call. A session that ended is passed on as no id.
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

MagasinNotifier::List::Fetch pageFetch(std::shared_ptr<StockRepository> repository) {
    // The lambda owns a share of the repository, which therefore lives as long as the fetch is
    // kept.
    return [repository](int page) {
        return repository->getMagasins(page);
    };
}

}  // namespace

MagasinNotifier::MagasinNotifier(std::shared_ptr<StockRepository> repository,
                                 std::shared_ptr<StockFilterNotifier> filter,
                                 std::shared_ptr<SessionSource> session, QObject* parent)
    : QObject(parent),
      StateNotifier(MagasinState{}),
      repository_(std::move(repository)),
      filter_(std::move(filter)),
      session_(std::move(session)),
      list_(
          {&MagasinState::magasins, &MagasinState::isLoading, &MagasinState::isLoadingMore,
           &MagasinState::errorMessage, &MagasinState::total, &MagasinState::currentPage,
           &MagasinState::perPage},
          [this]() -> const MagasinState& { return state(); },
          [this](MagasinState next) { setState(std::move(next)); }) {
    // Without a session no change of user is seen, and the state is never emptied for one.
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<MagasinNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

// Going from nobody to user 7 only records the id and keeps what is loaded; going from 7 to 8, or
// from 7 to nobody, empties the state. The same id again, as when other details of the session
// change, does nothing.
void MagasinNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    if (hadUser) {
        // The counters move before the state is emptied. A listener may start a new load as soon
        // as it sees the empty state, and a counter moved after that would make the new load
        // outdated too.
        list_.invalidate();
        ++statsGeneration_;
        ++sessionGeneration_;
        setState(MagasinState{});
    }
}

// The flag is a pointer to a member, so the statistics, import and download flags share this
// function. Flag and cleared error go out in one setState, so no listener sees one without the
// other.
void MagasinNotifier::setBusy(bool MagasinState::*flag, bool busy, bool clearError) {
    MagasinState next = state();
    next.*flag = busy;
    if (clearError) {
        next.errorMessage.reset();
    }
    setState(std::move(next));
}

void MagasinNotifier::setError(const QString& message) {
    MagasinState next = state();
    next.errorMessage = message;
    setState(std::move(next));
}

// Without an error the message already in the state stays, so one left by another action during
// the wait is not wiped.
void MagasinNotifier::finishBusy(bool MagasinState::*flag, const std::optional<QString>& error) {
    MagasinState next = state();
    next.*flag = false;
    if (error) {
        next.errorMessage = error;
    }
    setState(std::move(next));
}

QCoro::Task<void> MagasinNotifier::loadMagasins() {
    return list_.loadFirst(pageFetch(repository_));
}

QCoro::Task<void> MagasinNotifier::loadMoreMagasins() {
    return list_.loadMore(pageFetch(repository_));
}

QCoro::Task<void> MagasinNotifier::loadMagasinsStats() {
    QPointer<MagasinNotifier> self(this);
    // Each call takes a new number. If call 1 still waits when call 2 starts, the counter reads 2
    // and the answer to call 1 is dropped, leaving the flag for call 2 to lower.
    const quint64 generation = ++statsGeneration_;
    setBusy(&MagasinState::isStatsLoading, true, false);
    // A local share keeps the repository alive through the wait, even if the notifier goes away
    // meanwhile.
    const std::shared_ptr<StockRepository> repository = repository_;
    Result<StockStats> answer = co_await repository->getMagasinsStats();
    // The pointer is tested first, since the counter belongs to the notifier and cannot be read
    // once it is gone.
    if (!self || generation != self->statsGeneration_) {
        co_return;
    }
    // The state is copied after the wait, not before: pages or writes may have changed it
    // meanwhile, and an older copy would undo them.
    MagasinState next = self->state();
    next.isStatsLoading = false;
    if (answer) {
        next.stats = *answer;
    } else {
        // A failure keeps the statistics shown before and only adds the message.
        next.errorMessage = answer.error().message();
    }
    self->setState(std::move(next));
}

QCoro::Task<Result<StockMagasin>> MagasinNotifier::createMagasin(QJsonObject data) {
    // The callbacks receive the notifier as an argument instead of capturing this, so they hold no
    // bare pointer across the wait.
    return runWrite(
        this, CreateStockMagasin(repository_).call(std::move(data)),
        [](MagasinNotifier& self, const StockMagasin& saved) {
            MagasinState next = self.state();
            StockListEdits::created(next, &MagasinState::magasins, saved);
            self.setState(std::move(next));
        },
        [](MagasinNotifier& self, const Failure& failure) { self.setError(failure.message()); });
}

QCoro::Task<Result<StockMagasin>> MagasinNotifier::updateMagasin(int id, QJsonObject data) {
    // The id is a value captured in this plain function, not in a coroutine body.
    return runWrite(
        this, UpdateStockMagasin(repository_).call(id, std::move(data)),
        [id](MagasinNotifier& self, const StockMagasin& saved) {
            MagasinState next = self.state();
            StockListEdits::updated(next, &MagasinState::magasins, id, saved);
            // The store as the server answered it, not the data sent, goes into both the list and
            // the selection.
            next.selectedMagasin = saved;
            self.setState(std::move(next));
        },
        [](MagasinNotifier& self, const Failure& failure) { self.setError(failure.message()); });
}

QCoro::Task<Result<StockMagasin>> MagasinNotifier::saveMagasin(std::optional<int> id,
                                                               QJsonObject data) {
    // Only the chosen branch is evaluated, so data is moved once.
    return id ? updateMagasin(*id, std::move(data)) : createMagasin(std::move(data));
}

QCoro::Task<Result<void>> MagasinNotifier::deleteMagasin(int id) {
    return runWrite(
        this, DeleteStockMagasin(repository_).call(id),
        [id](MagasinNotifier& self) {
            MagasinState next = self.state();
            StockListEdits::removed(next, &MagasinState::magasins, id);
            self.setState(std::move(next));
        },
        [](MagasinNotifier& self, const Failure& failure) { self.setError(failure.message()); });
}

QCoro::Task<std::optional<StockImportReport>> MagasinNotifier::importMagasins(QByteArray bytes,
                                                                              QString fileName) {
    QPointer<MagasinNotifier> self(this);
    setBusy(&MagasinState::isImporting, true, true);
    const std::shared_ptr<StockRepository> repository = repository_;
    std::optional<StockImportReport> report;
    std::optional<QString> error;
    Result<StockImportReport> answer =
        co_await repository->importMagasins(std::move(bytes), std::move(fileName));
    if (answer) {
        report = *answer;
    } else {
        error = answer.error().message();
    }
    // Only the flag and the message need the notifier; the caller gets its report even if the
    // notifier was destroyed during the wait. The list is not touched, so imported stores appear
    // once it is loaded again.
    if (self) {
        self->finishBusy(&MagasinState::isImporting, error);
    }
    co_return report;
}

QCoro::Task<std::optional<QByteArray>> MagasinNotifier::downloadMagasinsTemplate() {
    QPointer<MagasinNotifier> self(this);
    setBusy(&MagasinState::isDownloading, true, true);
    const std::shared_ptr<StockRepository> repository = repository_;
    std::optional<QByteArray> bytes;
    std::optional<QString> error;
    Result<QByteArray> answer = co_await repository->downloadMagasinsTemplate();
    if (answer) {
        bytes = *answer;
    } else {
        // The caller sees a failure as an empty optional; the reason is found in the state's
        // errorMessage.
        error = answer.error().message();
    }
    if (self) {
        self->finishBusy(&MagasinState::isDownloading, error);
    }
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> MagasinNotifier::downloadMagasinsExport(QString format) {
    QPointer<MagasinNotifier> self(this);
    // Read before the wait, so text typed while the export runs does not change it. Without a
    // filter notifier no search text is passed.
    const std::optional<QString> search = filter_ ? filter_->state().search : std::nullopt;
    setBusy(&MagasinState::isDownloading, true, true);
    const std::shared_ptr<StockRepository> repository = repository_;
    std::optional<QByteArray> bytes;
    std::optional<QString> error;
    Result<QByteArray> answer =
        co_await repository->downloadMagasinsExport(std::move(format), search);
    if (answer) {
        bytes = *answer;
    } else {
        error = answer.error().message();
    }
    if (self) {
        self->finishBusy(&MagasinState::isDownloading, error);
    }
    co_return bytes;
}
