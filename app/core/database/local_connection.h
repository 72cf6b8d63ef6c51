#pragma once

#include "core/database/local_condition.h"
#include "core/database/local_table.h"

#include <QList>
#include <QString>

#include <functional>

// One connection to the local database file and the statements run over it, as the database's
// worker thread uses it: only that thread calls it. Failures answer the empty fallbacks (no rows,
// 0) and are reported through the connection's warning function, without row data.
class LocalConnection {
  public:
    // Writes one warning line (the application's log, on the application's side of the module).
    using Warn = std::function<void(const QString& message)>;

    virtual ~LocalConnection() = default;

    // Opens the file on first use. A failed open is final: the file is not tried again by this
    // connection, even if the cause goes away.
    virtual bool ensureOpen() = 0;

    virtual QList<LocalRow> query(LocalTable table, const LocalCondition& where,
                                  LocalOrder order) = 0;
    // The new row's id, or 0 when nothing was inserted.
    virtual qint64 insert(LocalTable table, const LocalRow& values, LocalConflict conflict) = 0;
    // Every row in one transaction: how many were inserted, or 0 when one failed and none was
    // kept.
    virtual int insertAll(LocalTable table, const QList<LocalRow>& rows,
                          LocalConflict conflict) = 0;
    // How many rows were deleted.
    virtual int remove(LocalTable table, const LocalCondition& where) = 0;
    virtual int count(LocalTable table) = 0;
};
