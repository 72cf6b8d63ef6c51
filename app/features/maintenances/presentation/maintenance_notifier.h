#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/maintenances/domain/maintenance_use_cases.h"
#include "features/maintenances/domain/update_maintenance_status.h"
#include "features/maintenances/presentation/maintenance_state.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <memory>
#include <optional>

class GetMaintenances;
class MaintenanceFilterNotifier;
class MaintenanceRepository;
class SessionSource;

// The job list, the opened job and the writes on jobs.
//
// Loads may overlap (filters, pages): each takes a ticket, and only the newest one writes the
// list and clears the loading flag, so the list never belongs to older filters. When the signed-in
// user changes, the jobs, the opened job and the filters are emptied, and answers asked for the
// previous user are dropped.
class MaintenanceNotifier : public QObject, public StateNotifier<MaintenanceState> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<MaintenanceRepository> repository;
        std::shared_ptr<MaintenanceFilterNotifier> filters;
        std::shared_ptr<GetMaintenances> getMaintenances;
        std::shared_ptr<CreateMaintenance> createMaintenance;
        std::shared_ptr<UpdateMaintenanceStatus> updateMaintenanceStatus;
        std::shared_ptr<GenerateMaintenanceReceipt> generateReceipt;
        std::shared_ptr<DownloadMaintenanceReceipt> downloadReceipt;
        std::shared_ptr<SessionSource> session;  // none: one user for the notifier's life
    };

    explicit MaintenanceNotifier(Dependencies dependencies, QObject* parent = nullptr);

    // The page and filters of the filter state.
    QCoro::Task<void> loadMaintenances();
    QCoro::Task<void> loadMaintenanceById(int id);
    // The new job goes first in the current page. Answers the write as it ended: stored, queued
    // for later (FailureCode::offlineQueued) or refused, with the server's field messages.
    QCoro::Task<Result<Maintenance>> createMaintenance(QJsonObject data);
    // `statut` is a wire text; an unknown one is sent as "recu". The server's answer replaces the
    // job in the page and becomes the opened job.
    QCoro::Task<Result<Maintenance>> updateStatus(int id, QString statut,
                                                  std::optional<double> cout,
                                                  std::optional<QString> diagnostic,
                                                  UpdateMaintenanceStatus::Changes more = {});
    // Removes the job from the page and lowers the total, whether or not it was in the page.
    QCoro::Task<Result<void>> deleteMaintenance(int id);
    QCoro::Task<std::optional<QString>> generateReceipt(int id);
    QCoro::Task<std::optional<QByteArray>> downloadReceipt(int id);

    // Moves on when the signed-in account changes: a write that ends after it leaves the state.
    quint64 writeEpoch() const { return sessionGeneration_; }

  private:
    void failWith(const Failure& failure);
    void putFirst(const Maintenance& job);
    void putStored(int id, const Maintenance& job);
    void removeStored(int id);
    void onSessionChanged(std::optional<int> userId);

    Dependencies deps_;
    quint64 listTicket_ = 0;
    quint64 detailTicket_ = 0;
    quint64 sessionGeneration_ = 0;
    std::optional<int> userId_;
};
