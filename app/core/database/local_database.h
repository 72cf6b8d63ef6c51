#pragma once

#include "core/database/local_condition.h"
#include "core/database/local_connection.h"
#include "core/database/local_table.h"
#include "core/modules/on_demand_module.h"
#include "core/utils/background_worker.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The only way into the local database file. Every statement runs on the database's own worker
// thread over one connection, opened on first use; the UI thread only awaits the answers. The
// database module (SQLite) is loaded there too, by the first statement.
//
// A database problem never reaches a caller as an error: a file that cannot be opened makes the
// database unavailable for the rest of the run (as does a database module that cannot be loaded),
// and a failed statement answers the empty fallback
// (no rows, 0). Both are logged as one warning line.
class LocalDatabase {
  public:
    static constexpr const char* kFileName = "korvane_local.db";
    static constexpr const char* kModuleFile = "libkorvane_sqlite.so";

    // In the per-user application data folder, so that the queue does not depend on the folder
    // the program was started from.
    static QString defaultFilePath();

    explicit LocalDatabase(QString filePath = defaultFilePath(),
                           OnDemandModule module = OnDemandModule(kModuleFile));
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    const QString& filePath() const { return filePath_; }

    // Every row of the table matching the condition, with all its columns.
    QCoro::Task<QList<LocalRow>> query(LocalTable table, LocalCondition where = {},
                                       LocalOrder order = LocalOrder::natural);
    // The rows matching the condition, each turned into a value on the database's thread (so a
    // long list costs the UI thread nothing but the hand-over). `map` answers none for a row to
    // leave out; it must not touch the caller's state.
    template <typename T>
    QCoro::Task<QList<T>> queryAs(LocalTable table, LocalCondition where, LocalOrder order,
                                  std::function<std::optional<T>(const LocalRow&)> map) {
        return worker_.run(mappedJob<T>(db_, table, std::move(where), order, std::move(map)));
    }
    // The new row's id, or 0 when nothing was inserted.
    QCoro::Task<qint64> insert(LocalTable table, LocalRow values,
                               LocalConflict conflict = LocalConflict::none);
    // Every row in one transaction (all or none): how many were inserted.
    QCoro::Task<int> insertAll(LocalTable table, QList<LocalRow> rows,
                               LocalConflict conflict = LocalConflict::none);
    // How many rows were deleted.
    QCoro::Task<int> remove(LocalTable table, LocalCondition where = {});
    QCoro::Task<int> count(LocalTable table);
    // Opens the file if that was not done yet; answers whether it can be used.
    QCoro::Task<bool> isAvailable();

    // Runs a job on the database's thread in turn with the statements: those submitted after it
    // wait until it is done. The job never sees the connection. Tests hold the statements with it
    // to look at a state before an answer arrives.
    template <typename F>
    auto runInTurn(F job) {
        return worker_.run(std::move(job));
    }

  private:
    using Rows = std::function<QList<LocalRow>()>;
    static Rows rowsJob(std::shared_ptr<LocalConnection> db, LocalTable table, LocalCondition where,
                        LocalOrder order);

    // Built outside any coroutine body (GCC 12 and capturing lambdas in coroutines).
    template <typename T>
    static std::function<QList<T>()> mappedJob(
        std::shared_ptr<LocalConnection> db, LocalTable table, LocalCondition where,
        LocalOrder order, std::function<std::optional<T>(const LocalRow&)> map) {
        return
            [rows = rowsJob(std::move(db), table, std::move(where), order), map = std::move(map)] {
                QList<T> out;
                const QList<LocalRow> read = rows();
                out.reserve(read.size());
                for (const LocalRow& row : read) {
                    if (std::optional<T> value = map(row)) {
                        out.append(std::move(*value));
                    }
                }
                return out;
            };
    }

    QString filePath_;
    // Used on the worker thread only.
    std::shared_ptr<LocalConnection> db_;
    BackgroundWorker worker_;
};
