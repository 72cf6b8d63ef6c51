#pragma once

#include "core/data/write_queue.h"
#include "core/database/local_table.h"
#include "features/offline/domain/sync_error.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ApiClient;
class Clock;
class Connectivity;
class LocalDatabase;
class WriteAuthor;

// The queue of writes made while offline: it stores them in the local database, counts them,
// replays them through the API client in the order they were made, and keeps the failures of the
// last run. One instance for the process. Runs on the UI thread; replays must not overlap (the
// offline state sees to that).
class SyncService : public WriteQueue, public std::enable_shared_from_this<SyncService> {
  public:
    using ProgressHandler = std::function<void(double fraction, const QString& message)>;

    // With an author, each row records who made it and a replay sends only the rows of the
    // author of the moment; without one, every row is everyone's.
    SyncService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<LocalDatabase> database,
                std::shared_ptr<Connectivity> connectivity, std::shared_ptr<const Clock> clock,
                std::shared_ptr<const WriteAuthor> author = nullptr);

    // Whether the platform reports any network at all, or the server answered a probe since the
    // platform last said otherwise. The platform's report may be stale: it may never change.
    bool isOnline() const override;
    // The server answered (or a replay found it unreachable): overrides the platform's report
    // until the platform reports again.
    void setServerReachable(std::optional<bool> reachable) { reachable_ = reachable; }

    // Stores one write; answers whether a row was written. An empty body is stored as none. A body
    // that carries a password or another secret is never written.
    QCoro::Task<bool> addToSyncQueue(QString endpoint, QString method, QJsonObject data = {});
    QCoro::Task<bool> enqueue(QString endpoint, QString method, QJsonObject body) override {
        return addToSyncQueue(std::move(endpoint), std::move(method), std::move(body));
    }

    // Rows waiting in the queue for the author of the moment (every row without an author
    // source), failed ones included.
    QCoro::Task<int> getPendingCount();
    // Rows waiting for another author (or made before authors were recorded): never sent under
    // the current session.
    QCoro::Task<int> getWaitingForOthersCount();
    // Rows of both cache tables.
    QCoro::Task<int> getCachedCount();
    // Empties both cache tables; the queue is not touched.
    QCoro::Task<void> clearCache();

    // Replays every queued row, oldest first, one call at a time. A row leaves the queue only
    // when its call succeeded; a failed one is recorded and stays for the next run.
    QCoro::Task<void> processSyncQueue();
    // Replays again the rows that failed in the last run, if they are still queued.
    QCoro::Task<void> retryFailed();

    QList<SyncError> getSyncErrors() const { return errors_; }
    std::optional<QDateTime> lastSyncAt() const { return lastSyncAt_; }
    void setOnProgress(ProgressHandler handler) { onProgress_ = std::move(handler); }

  private:
    struct QueuedRow;
    // What became of one row's replay.
    struct Replayed {
        // The failure text; nothing when the row was sent and removed.
        std::optional<QString> failure;
        // The session ended before the call left or before its answer came: the row waits for
        // its author, and is no failure.
        bool sessionEnded = false;
    };
    // The rows the current author may replay, oldest first.
    QCoro::Task<QList<LocalRow>> replayableRows();
    QCoro::Task<Replayed> replay(QueuedRow row);
    void report(double fraction, const QString& message) const;

    std::shared_ptr<ApiClient> apiClient_;
    std::shared_ptr<LocalDatabase> database_;
    std::shared_ptr<Connectivity> connectivity_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<const WriteAuthor> author_;
    std::optional<bool> reachable_;
    ProgressHandler onProgress_;
    std::optional<QDateTime> lastSyncAt_;
    QList<SyncError> errors_;
};
