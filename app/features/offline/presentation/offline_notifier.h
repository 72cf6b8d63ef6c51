#pragma once

#include "core/providers/state_notifier.h"
#include "features/offline/domain/sync_outcome.h"
#include "features/offline/presentation/offline_state.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

#include <memory>
#include <optional>

class Connectivity;
class SyncService;
class WriteAuthor;

// The offline probe's pauses: the first, doubled after each silence up to the longest.
struct OfflineProbeSchedule {
    std::chrono::milliseconds first{std::chrono::minutes(1)};
    std::chrono::milliseconds longest{std::chrono::minutes(16)};
};

// Holds the offline state: follows connectivity reports, counts the queue and the cache, and runs
// the replay of the write queue, by itself when a connection comes back while writes wait, or when
// asked. It is the only caller of the service's replay and retry, and never runs two at once.
class OfflineNotifier : public QObject, public StateNotifier<OfflineState> {
    Q_OBJECT
  public:
    // One test of the API server: whether it answered.
    using Probe = std::function<QCoro::Task<bool>()>;
    using ProbeSchedule = OfflineProbeSchedule;

    // With an author, a change of author counts again and replays the new author's rows. With a
    // probe, while offline the server is tried now and then (never more than once a minute, less
    // and less often), since the platform may never report the network's return; an answer
    // starts the replay.
    OfflineNotifier(std::shared_ptr<SyncService> service,
                    std::shared_ptr<Connectivity> connectivity,
                    std::shared_ptr<WriteAuthor> author = nullptr, Probe probe = nullptr,
                    ProbeSchedule schedule = OfflineProbeSchedule());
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
    // Starts the probe's pauses from the first, or stops them.
    void scheduleProbe(bool offline);
    QCoro::Task<void> runProbe();

    std::shared_ptr<SyncService> service_;
    std::shared_ptr<Connectivity> connectivity_;
    std::shared_ptr<WriteAuthor> author_;
    Probe probe_;
    ProbeSchedule schedule_;
    QTimer probeTimer_;
    std::chrono::milliseconds nextPause_{0};
    // Set from the very first test of a replay or retry until its end, so that two calls made
    // close together never both run.
    bool running_ = false;
    quint64 countTicket_ = 0;
};
