/*
 * Keeps jobs in a local table and reads them back as entities. On the way in, entryOf picks the
 * search and filter keys out of the server's object and rowOf lays them out as columns beside the
 * JSON text. On the way out the columns serve the filtering, and jobOf rebuilds the job from the
 * text alone. Each coroutine copies the database pointer first, so that it outlives a data source
 * destroyed during the wait.
 */
#include "features/maintenances/data/maintenance_local_data_source.h"

#include "core/database/local_database.h"
#include "core/database/local_stamp.h"
#include "core/json/json_document.h"
#include "features/maintenances/data/maintenance_model.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

LocalRow rowOf(const MaintenanceLocalDataSource::Entry& entry, const QString& stamp) {
    LocalRow row{{QStringLiteral("json_data"), QString::fromUtf8(entry.json)},
                 {QStringLiteral("updated_at"), stamp},
                 {QStringLiteral("statut"), entry.statut},
                 {QStringLiteral("priorite"), entry.priorite},
                 {QStringLiteral("search_nom"), entry.deposantNom.toLower()},
                 {QStringLiteral("search_recu"), entry.numeroRecu.toLower()}};
    if (entry.id) {
        row.insert(QStringLiteral("id"), *entry.id);
    }
    return row;
}

// Runs on the database's thread: a row back to a job, none when its text is not an object.
std::optional<Maintenance> jobOf(const LocalRow& row) {
    const QByteArray text = row.value(QStringLiteral("json_data")).toString().toUtf8();
    const JsonDocument document = JsonDocument::parse(text);
    if (!document.root().isObject()) {
        return std::nullopt;
    }
    return MaintenanceModel::fromJson(document.root()).toEntity();
}

// Turns an empty filter into an absent one, so it is not compared with the column.
std::optional<QString> given(const std::optional<QString>& value) {
    return value && !value->isEmpty() ? value : std::nullopt;
}

}  // namespace

MaintenanceLocalDataSource::MaintenanceLocalDataSource(std::shared_ptr<LocalDatabase> database,
                                                       std::shared_ptr<const Clock> clock)
    : database_(std::move(database)), clock_(std::move(clock)) {}

MaintenanceLocalDataSource::Entry MaintenanceLocalDataSource::entryOf(const JsonValue& job) {
    const MaintenanceModel model = MaintenanceModel::fromJson(job);
    Entry entry;
    entry.id = model.id;
    // Taken from the received object and not from the model, so fields the model does not read are
    // kept. A value that is not an object is stored as {}.
    entry.json = QJsonDocument(job.toQJsonValue().toObject()).toJson(QJsonDocument::Compact);
    entry.statut = model.statut;
    entry.priorite = model.priorite;
    entry.deposantNom = model.deposantNom;
    entry.numeroRecu = model.numeroRecu.value_or(QString());
    return entry;
}

QCoro::Task<bool> MaintenanceLocalDataSource::cacheMaintenance(Entry entry) {
    QList<Entry> one{std::move(entry)};
    return cacheMaintenances(std::move(one));
}

QCoro::Task<bool> MaintenanceLocalDataSource::cacheMaintenances(QList<Entry> entries) {
    const std::shared_ptr<LocalDatabase> database = database_;
    // Nothing to write counts as success and does not touch the database.
    if (entries.isEmpty()) {
        co_return true;
    }
    // One stamp serves the whole batch. The clock is read before the first co_await; after it only
    // locals are used.
    const QString stamp = LocalStamp::now(*clock_);
    QList<LocalRow> rows;
    rows.reserve(entries.size());
    for (const Entry& entry : std::as_const(entries)) {
        rows.append(rowOf(entry, stamp));
    }
    // Counted before the rows are moved away; a write that falls short of this count reports
    // false.
    const qsizetype wanted = rows.size();
    const int written = co_await database->insertAll(LocalTable::cacheMaintenances, std::move(rows),
                                                     LocalConflict::replace);
    co_return written == wanted;
}

QCoro::Task<QList<Maintenance>> MaintenanceLocalDataSource::getCachedMaintenances(Filters filters) {
    const std::shared_ptr<LocalDatabase> database = database_;
    std::optional<QString> search;
    // Trimming serves the blank test alone: "  " is no filter, while " Dup" searches for " dup".
    if (filters.search && !filters.search->trimmed().isEmpty()) {
        search = filters.search->toLower();  // as typed: a leading blank counts
    }
    LocalCondition where =
        LocalCondition::cacheMatches(given(filters.statut), given(filters.priorite), search);
    QList<Maintenance> jobs = co_await database->queryAs<Maintenance>(
        LocalTable::cacheMaintenances, std::move(where), LocalOrder::latestWrittenFirst, &jobOf);
    co_return jobs;
}

QCoro::Task<std::optional<Maintenance>> MaintenanceLocalDataSource::getCachedMaintenance(int id) {
    const std::shared_ptr<LocalDatabase> database = database_;
    QList<Maintenance> jobs = co_await database->queryAs<Maintenance>(
        LocalTable::cacheMaintenances, LocalCondition::idEquals(id), LocalOrder::natural, &jobOf);
    // Empty when no row has the id, and also when its text no longer decodes, so the caller sees
    // both as not cached.
    if (jobs.isEmpty()) {
        co_return std::nullopt;
    }
    Maintenance first = jobs.first();
    co_return first;
}

QCoro::Task<void> MaintenanceLocalDataSource::deleteCachedMaintenance(int id) {
    const std::shared_ptr<LocalDatabase> database = database_;
    // The outcome is not passed on; the task just ends once the removal has finished.
    co_await database->remove(LocalTable::cacheMaintenances, LocalCondition::idEquals(id));
}
