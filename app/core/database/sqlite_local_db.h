#pragma once

#include "core/database/local_connection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The connection over SQLite, built into the database module (libkorvane_sqlite.so, the only
// binary linking SQLite). It is not thread-safe on purpose: it lives on the database worker
// thread and only that thread calls it.
class SqliteLocalDb final : public LocalConnection {
  public:
    // The layout version a file is brought to when opened (SQLite's user_version).
    static constexpr int kSchemaVersion = 3;

    SqliteLocalDb(QString filePath, Warn warn);
    ~SqliteLocalDb() override;
    SqliteLocalDb(const SqliteLocalDb&) = delete;
    SqliteLocalDb& operator=(const SqliteLocalDb&) = delete;

    bool ensureOpen() override;
    QList<LocalRow> query(LocalTable table, const LocalCondition& where, LocalOrder order) override;
    qint64 insert(LocalTable table, const LocalRow& values, LocalConflict conflict) override;
    int insertAll(LocalTable table, const QList<LocalRow>& rows, LocalConflict conflict) override;
    int remove(LocalTable table, const LocalCondition& where) override;
    int count(LocalTable table) override;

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
    Warn warn_;
    sqlite3* db_ = nullptr;
    bool failed_ = false;
    QHash<QByteArray, sqlite3_stmt*> statements_;
};
