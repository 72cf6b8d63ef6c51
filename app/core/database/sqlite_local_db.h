#pragma once

#include "core/database/local_condition.h"
#include "core/database/local_table.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to the local database file, and the statements run over it. It is not
// thread-safe on purpose: it lives on the database worker thread and only that thread calls it.
// Failures answer the empty fallbacks (no rows, 0) and log one warning line without row data.
class SqliteLocalDb {
  public:
    // The layout version a file is brought to when opened (SQLite's user_version).
    static constexpr int kSchemaVersion = 3;

    explicit SqliteLocalDb(QString filePath);
    ~SqliteLocalDb();
    SqliteLocalDb(const SqliteLocalDb&) = delete;
    SqliteLocalDb& operator=(const SqliteLocalDb&) = delete;

    // Opens the file on first use. A failed open is final: the file is not tried again by this
    // object, even if the cause goes away.
    bool ensureOpen();

    QList<LocalRow> query(LocalTable table, const LocalCondition& where, LocalOrder order);
    // The new row's id, or 0 when nothing was inserted.
    qint64 insert(LocalTable table, const LocalRow& values, LocalConflict conflict);
    // Every row in one transaction: how many were inserted, or 0 when one failed and none was
    // kept.
    int insertAll(LocalTable table, const QList<LocalRow>& rows, LocalConflict conflict);
    // How many rows were deleted.
    int remove(LocalTable table, const LocalCondition& where);
    int count(LocalTable table);

  private:
    bool open();
    void close();
    bool exec(const char* sql);
    bool exec(const QByteArray& sql);
    qint64 insertRow(LocalTable table, const LocalRow& values, LocalConflict conflict);
    sqlite3_stmt* statement(const QByteArray& sql);
    bool bind(sqlite3_stmt* stmt, const QVariantList& values);
    void warn(const QString& operation, const char* table = nullptr) const;

    QString filePath_;
    sqlite3* db_ = nullptr;
    bool failed_ = false;
    QHash<QByteArray, sqlite3_stmt*> statements_;
};
