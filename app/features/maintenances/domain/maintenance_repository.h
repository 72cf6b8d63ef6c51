#pragma once

#include "core/errors/result.h"
#include "features/maintenances/domain/maintenance.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One page of jobs. A page read from the local cache (the server could not answer) says so: it
// holds every cached job that matches, as page 1.
struct PaginatedMaintenances {
    QList<Maintenance> data;
    int total = 0;
    int page = 1;
    bool fromCache = false;

    bool operator==(const PaginatedMaintenances&) const = default;
};

// One job, and whether it came from the local cache rather than the server.
struct MaintenanceRead {
    Maintenance maintenance;
    bool fromCache = false;

    bool operator==(const MaintenanceRead&) const = default;
};

// Maintenance jobs on the server, with the local cache when the server cannot be reached and the
// offline queue for writes made without a connection.
class MaintenanceRepository {
  public:
    static constexpr int kPageSize = 8;

    virtual ~MaintenanceRepository() = default;

    // `perPage` is accepted for the callers' sake: pages are always of kPageSize.
    virtual QCoro::Task<Result<PaginatedMaintenances>> getMaintenances(
        int page, int perPage, std::optional<QString> statut, std::optional<QString> priorite,
        std::optional<QString> search) = 0;
    virtual QCoro::Task<Result<MaintenanceRead>> getMaintenanceById(int id) = 0;
    virtual QCoro::Task<Result<Maintenance>> createMaintenance(QJsonObject data) = 0;
    virtual QCoro::Task<Result<Maintenance>> updateMaintenance(int id, QJsonObject data) = 0;
    virtual QCoro::Task<Result<void>> deleteMaintenance(int id) = 0;
    // The address of the receipt the server made.
    virtual QCoro::Task<Result<QString>> generateReceipt(int id) = 0;
    virtual QCoro::Task<Result<QByteArray>> downloadReceipt(int id) = 0;
};
