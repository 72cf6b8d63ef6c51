#pragma once

#include "core/json/json_value.h"
#include "features/maintenances/domain/maintenance.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class Clock;
class LocalDatabase;

// The local read cache of jobs (table cache_maintenances): one row per job, the server's object
// kept as it was received (so a job read offline keeps its parts, equipment and technician), with
// the status, priority and lower-cased search keys beside it for the offline filters. Newest
// writes come first. The database never fails a caller: an unavailable file reads as empty and
// writes nothing.
class MaintenanceLocalDataSource {
  public:
    // What one row keeps of a job.
    struct Entry {
        std::optional<int> id;  // a job without one gets the database's own row id
        QByteArray json;        // the object as received, compact
        QString statut;
        QString priorite;
        QString deposantNom;
        QString numeroRecu;
    };

    // The offline filters; each absent one keeps every job.
    struct Filters {
        std::optional<QString> statut;
        std::optional<QString> priorite;
        std::optional<QString> search;
    };

    MaintenanceLocalDataSource(std::shared_ptr<LocalDatabase> database,
                               std::shared_ptr<const Clock> clock);

    // A job's row from the server's object.
    static Entry entryOf(const JsonValue& job);

    // Writes one job, replacing its earlier row; false when nothing was written.
    QCoro::Task<bool> cacheMaintenance(Entry entry);
    // Writes a page of jobs in one transaction, in list order (the last one reads back first).
    QCoro::Task<bool> cacheMaintenances(QList<Entry> entries);
    // The cached jobs matching the filters, newest write first: statut and priorite compared
    // exactly (an empty one is no filter), search (no filter when blank) contained in the
    // depositor's name or the receipt number, whatever the case. Rows that no longer decode are
    // left out. The rows are decoded on the database's thread.
    QCoro::Task<QList<Maintenance>> getCachedMaintenances(Filters filters = {});
    QCoro::Task<std::optional<Maintenance>> getCachedMaintenance(int id);
    QCoro::Task<void> deleteCachedMaintenance(int id);

  private:
    std::shared_ptr<LocalDatabase> database_;
    std::shared_ptr<const Clock> clock_;
};
