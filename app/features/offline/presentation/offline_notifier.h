#pragma once

#include "core/providers/state_notifier.h"
#include "features/offline/domain/sync_outcome.h"
#include "features/offline/presentation/offline_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class Connectivity;
class SyncService;
class WriteAuthor;

// Holds the offline state: follows connectivity reports, counts the queue and the cache, and runs
// the replay of the write queue, by itself when a connection comes back while writes wait, or when
// asked. It is the only caller of the service's replay and retry, and never runs two at once.
class OfflineNotifier : public QObject, public StateNotifier<OfflineState> {
    Q_OBJECT
  public:
    // With an author, a change of author counts again and replays the new author's rows.
    OfflineNotifier(std::shared_ptr<SyncService> service,
                    std::shared_ptr<Connectivity> connectivity,
                    std::shared_ptr<WriteAuthor> author = nullptr);
    ~OfflineNotifier() override;

    // Replays the queue. Answers nothing, and changes nothing, when a run is already going on.
    QCoro::Task<std::optional<SyncOutcome>> startSync();
    // Retries the failures of the last run; does nothing while a run is going on.
    QCoro::Task<void> retryFailed();
    // Empties the cache tables (the queue is kept) and counts again.
    QCoro::Task<void> clearCache();
    // Reads the connectivity again and counts again.
    QCoro::Task<void> checkConnection();

  private:
    void onStatusReported(bool online);
    void onProgress(double fraction, const QString& message);
    QCoro::Task<void> refreshCounts();
    QCoro::Task<void> onAuthorChanged();

    std::shared_ptr<SyncService> service_;
    std::shared_ptr<Connectivity> connectivity_;
    std::shared_ptr<WriteAuthor> author_;
    // Set from the very first test of a replay or retry until its end, so that two calls made
    // close together never both run.
    bool running_ = false;
    quint64 countTicket_ = 0;
};
