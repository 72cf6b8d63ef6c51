/*
 * Turns database calls into jobs for one worker thread and hands back the task that will carry the
 * answer. A public method moves its arguments into a small builder function, which binds them to
 * the shared connection, and the worker runs the result. The connection object is made with the
 * LocalDatabase, but the file is opened by the first job that needs it. The destructor releases
 * the connection on the worker too.
 */
#include "core/database/local_database.h"

#include "core/database/module_local_connection.h"
#include "core/logging/app_logger.h"

#include <QStandardPaths>

// The jobs are plain functions of their arguments, built outside any coroutine body (GCC 12
// miscompiles capturing lambdas written inside coroutines) and holding the connection by shared
// pointer, since they run after the caller's stack is gone.
namespace {

using Db = std::shared_ptr<LocalConnection>;

std::function<QList<LocalRow>()> queryJob(Db db, LocalTable table, LocalCondition where,
                                          LocalOrder order) {
    return [db = std::move(db), table, where = std::move(where), order] {
        return db->query(table, where, order);
    };
}

std::function<qint64()> insertJob(Db db, LocalTable table, LocalRow values,
                                  LocalConflict conflict) {
    return [db = std::move(db), table, values = std::move(values), conflict] {
        return db->insert(table, values, conflict);
    };
}

std::function<int()> insertAllJob(Db db, LocalTable table, QList<LocalRow> rows,
                                  LocalConflict conflict) {
    return [db = std::move(db), table, rows = std::move(rows), conflict] {
        return db->insertAll(table, rows, conflict);
    };
}

std::function<int()> removeJob(Db db, LocalTable table, LocalCondition where) {
    return [db = std::move(db), table, where = std::move(where)] {
        return db->remove(table, where);
    };
}

std::function<int()> countJob(Db db, LocalTable table) {
    return [db = std::move(db), table] {
        return db->count(table);
    };
}

// Given to the connection as its Warn function, so it runs on the worker thread, where the jobs
// call the connection.
void warnInLog(const QString& message) {
    AppLogger::instance().warning(message, QStringLiteral("OFFLINE"));
}

std::function<bool()> openJob(Db db) {
    return [db = std::move(db)] {
        return db->ensureOpen();
    };
}

}  // namespace

// writableLocation() only names the folder and does not create it; the SQLite connection does that
// when it opens the file.
QString LocalDatabase::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QLatin1Char('/') + QLatin1String(kFileName);
}

// filePath_ is declared before db_, so it is ready when db_ copies it.
LocalDatabase::LocalDatabase(QString filePath, OnDemandModule module)
    : filePath_(std::move(filePath)),
      db_(std::make_shared<ModuleLocalConnection>(filePath_, std::move(module), warnInLog)),
      worker_(QStringLiteral("local-database")) {}

// Moving db_ into the job leaves this object without a reference, so the reset destroys the
// connection on the worker unless a job still holds it.
LocalDatabase::~LocalDatabase() {
    // The connection belongs to the worker thread: close it there, after the pending statements.
    worker_.runAndWait([db = std::move(db_)]() mutable { db.reset(); });
}

// Returns the worker's task as it is. A co_await in here would make this function a coroutine.
QCoro::Task<QList<LocalRow>> LocalDatabase::query(LocalTable table, LocalCondition where,
                                                  LocalOrder order) {
    return worker_.run(queryJob(db_, table, std::move(where), order));
}

QCoro::Task<qint64> LocalDatabase::insert(LocalTable table, LocalRow values,
                                          LocalConflict conflict) {
    return worker_.run(insertJob(db_, table, std::move(values), conflict));
}

// Lets the mappedJob template in the header reach queryJob, which is local to this file.
LocalDatabase::Rows LocalDatabase::rowsJob(std::shared_ptr<LocalConnection> db, LocalTable table,
                                           LocalCondition where, LocalOrder order) {
    return queryJob(std::move(db), table, std::move(where), order);
}

QCoro::Task<int> LocalDatabase::insertAll(LocalTable table, QList<LocalRow> rows,
                                          LocalConflict conflict) {
    return worker_.run(insertAllJob(db_, table, std::move(rows), conflict));
}

QCoro::Task<int> LocalDatabase::remove(LocalTable table, LocalCondition where) {
    return worker_.run(removeJob(db_, table, std::move(where)));
}

QCoro::Task<int> LocalDatabase::count(LocalTable table) {
    return worker_.run(countJob(db_, table));
}

// Queued like any statement, so it answers after the jobs submitted before it.
QCoro::Task<bool> LocalDatabase::isAvailable() {
    return worker_.run(openJob(db_));
}
