/*
 * Keeps the offline state in step with the platform's reports, a timed probe of the server and the
 * service's own counts and progress, each of which ends in setState. A report, an answered probe
 * or a change of author can lead to startSync, which replays the queue, while running_ keeps it
 * and retryFailed from overlapping. Coroutines that touch the notifier again after a wait hold a
 * QPointer to it and test it first, since it may be destroyed meanwhile.
 */
#include "features/offline/presentation/offline_notifier.h"

#include "core/data/write_author.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/domain/connectivity.h"

#include <QPointer>

#include <algorithm>

namespace {

// The service outlives the notifier: it reaches it through a guarded pointer.
SyncService::ProgressHandler progressHandler(QPointer<OfflineNotifier> notifier,
                                             void (OfflineNotifier::*handle)(double,
                                                                             const QString&)) {
    // onProgress is private, so the constructor, which has access to it, takes its address and
    // passes it in as a member pointer.
    return [notifier, handle](double fraction, const QString& message) {
        if (notifier) {
            (notifier.data()->*handle)(fraction, message);
        }
    };
}

}  // namespace

OfflineNotifier::OfflineNotifier(std::shared_ptr<SyncService> service,
                                 std::shared_ptr<Connectivity> connectivity,
                                 std::shared_ptr<WriteAuthor> author, Probe probe,
                                 ProbeSchedule schedule)
    : StateNotifier<OfflineState>(OfflineState{}),
      service_(std::move(service)),
      connectivity_(std::move(connectivity)),
      author_(std::move(author)),
      probe_(std::move(probe)),
      schedule_(schedule) {
    probeTimer_.setSingleShot(true);
    connect(&probeTimer_, &QTimer::timeout, this, [this] { runProbe(); });
    // A start without a connection arms the probe here, since a status report may never come to do
    // it.
    if (!service_->isOnline()) {
        setState(state().copyWith({.isOnline = false}));
        scheduleProbe(true);
    }
    if (connectivity_) {
        connect(connectivity_.get(), &Connectivity::statusReported, this,
                &OfflineNotifier::onStatusReported);
    }
    if (author_) {
        author_->listen(this, [this](const std::optional<QString>&) { onAuthorChanged(); });
    }
    // The task is not awaited: the constructor returns at once and the counts reach the state when
    // the service has answered.
    refreshCounts();
    service_->setOnProgress(
        progressHandler(QPointer<OfflineNotifier>(this), &OfflineNotifier::onProgress));
}

OfflineNotifier::~OfflineNotifier() {
    // The service is shared and may live on, so it must not keep a handler made for this notifier.
    service_->setOnProgress(nullptr);
}

void OfflineNotifier::scheduleProbe(bool offline) {
    if (!offline || !probe_) {
        probeTimer_.stop();
        nextPause_ = std::chrono::milliseconds(0);
        return;
    }
    // Repeated offline reports leave a running pause alone; restarting it each time could push the
    // probe back for ever.
    if (!probeTimer_.isActive()) {
        nextPause_ = schedule_.first;
        probeTimer_.start(nextPause_);
    }
}

QCoro::Task<void> OfflineNotifier::runProbe() {
    QPointer<OfflineNotifier> self(this);
    // The copy keeps the callable and its captures alive while its coroutine is suspended, even if
    // the notifier and probe_ are destroyed.
    const Probe probe = probe_;
    const bool answered = co_await probe();
    if (!self) {
        co_return;
    }
    if (!answered) {
        // The timer is single-shot, so each silence has to start it again. With the default
        // schedule the pauses are 1, 2, 4, 8 and 16 minutes, then stay at 16, as min(32, 16) is
        // 16.
        nextPause_ = std::min(nextPause_ * 2, schedule_.longest);
        probeTimer_.start(nextPause_);
        co_return;
    }
    // The server is back whatever the platform says: replay now.
    service_->setServerReachable(true);
    setState(state().copyWith({.isOnline = true}));
    // The known count may date from before the connection was lost, so the queue is counted again
    // before deciding on a replay.
    co_await refreshCounts();
    if (self && state().pendingCount > 0) {
        self->startSync();
    }
}

void OfflineNotifier::onStatusReported(bool online) {
    // The platform spoke again: its report holds until the server says otherwise.
    service_->setServerReachable(std::nullopt);
    scheduleProbe(!online);
    setState(state().copyWith({.isOnline = online}));
    // The last count decides: a report that comes before the first count replays nothing.
    if (online && state().pendingCount > 0) {
        startSync();
    }
}

QCoro::Task<void> OfflineNotifier::onAuthorChanged() {
    QPointer<OfflineNotifier> self(this);
    co_await refreshCounts();
    // The new author's rows go as soon as they can.
    if (self && state().isOnline && state().pendingCount > 0) {
        self->startSync();
    }
}

void OfflineNotifier::onProgress(double fraction, const QString& message) {
    setState(state().copyWith({.syncProgress = fraction, .syncMessage = message}));
}

QCoro::Task<void> OfflineNotifier::refreshCounts() {
    QPointer<OfflineNotifier> self(this);
    auto service = service_;
    // Only the call with the latest number may write. If call 5 is still waiting when call 6
    // starts, countTicket_ is 6 and the answers of call 5 are dropped, so old counts never replace
    // newer ones.
    const quint64 ticket = ++countTicket_;
    const int pending = co_await service->getPendingCount();
    const int others = co_await service->getWaitingForOthersCount();
    const int cached = co_await service->getCachedCount();
    // self is tested first, because countTicket_ is a member of the notifier.
    if (!self || ticket != countTicket_) {
        co_return;  // gone, or a later count is on its way
    }
    setState(state().copyWith({.pendingCount = pending,
                               .waitingForOthersCount = others,
                               .cachedCount = cached,
                               .lastSyncAt = service->lastSyncAt()}));
}

QCoro::Task<std::optional<SyncOutcome>> OfflineNotifier::startSync() {
    // isSyncing turns true only after the count below, so it cannot by itself stop a second call
    // made during that wait.
    if (running_ || state().isSyncing) {
        co_return std::nullopt;
    }
    running_ = true;
    QPointer<OfflineNotifier> self(this);
    auto service = service_;

    if (!service->isOnline()) {
        setState(state().copyWith({.isOnline = false}));
        running_ = false;
        co_return SyncOutcome::offline;
    }
    const int pending = co_await service->getPendingCount();
    if (!self) {
        co_return std::nullopt;
    }
    // The empty queue is settled before isSyncing is raised, so no progress is shown for a run
    // with nothing to send.
    if (pending == 0) {
        setState(state().copyWith({.isOnline = true, .pendingCount = 0}));
        running_ = false;
        co_return SyncOutcome::nothingToSync;
    }

    setState(state().copyWith({.isOnline = true,
                               .isSyncing = true,
                               .syncProgress = 0.0,
                               .syncMessage = QStringLiteral("Demarrage de la synchronisation..."),
                               .errors = QList<SyncError>{}}));
    co_await service->processSyncQueue();
    if (!self) {
        co_return std::nullopt;
    }
    // Copied before the recount, so the outcome returned at the end rests on the errors of this
    // run.
    const QList<SyncError> errors = service->getSyncErrors();
    setState(state().copyWith({.isSyncing = false,
                               .lastSyncAt = service->lastSyncAt(),
                               .syncProgress = 1.0,
                               .syncMessage = QString(),
                               .errors = errors}));
    running_ = false;
    co_await refreshCounts();
    co_return errors.isEmpty() ? SyncOutcome::success : SyncOutcome::partialFailure;
}

QCoro::Task<void> OfflineNotifier::retryFailed() {
    if (running_ || state().isSyncing) {
        co_return;
    }
    running_ = true;
    QPointer<OfflineNotifier> self(this);
    auto service = service_;
    // Only isSyncing is raised: the earlier errors stay in the state until the retry has ended.
    setState(state().copyWith({.isSyncing = true}));
    co_await service->retryFailed();
    if (!self) {
        co_return;
    }
    setState(state().copyWith({.isSyncing = false,
                               .lastSyncAt = service->lastSyncAt(),
                               .errors = service->getSyncErrors()}));
    running_ = false;
    co_await refreshCounts();
}

QCoro::Task<void> OfflineNotifier::clearCache() {
    QPointer<OfflineNotifier> self(this);
    auto service = service_;
    co_await service->clearCache();
    if (!self) {
        co_return;
    }
    co_await refreshCounts();
}

QCoro::Task<void> OfflineNotifier::checkConnection() {
    // Updates the state and the counts only; no replay is started from here.
    setState(state().copyWith({.isOnline = service_->isOnline()}));
    co_await refreshCounts();
}
