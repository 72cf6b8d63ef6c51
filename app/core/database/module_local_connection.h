#pragma once

#include "core/database/local_connection.h"
#include "core/modules/on_demand_module.h"

#include <memory>

// The connection as the application holds it: the database module (libkorvane_sqlite.so) is
// loaded, on the database's worker thread, by the first statement, and makes the real
// connection. A module that cannot be loaded makes the database unavailable for the run, like a
// file that cannot be opened, with one warning line saying why.
class ModuleLocalConnection final : public LocalConnection {
  public:
    // The module's one entry: LocalConnection* (const QString& filePath, const Warn& warn).
    static constexpr const char* kFactorySymbol = "korvane_open_local_connection";

    ModuleLocalConnection(QString filePath, OnDemandModule module, Warn warn);
    ~ModuleLocalConnection() override;

    bool ensureOpen() override;
    QList<LocalRow> query(LocalTable table, const LocalCondition& where, LocalOrder order) override;
    qint64 insert(LocalTable table, const LocalRow& values, LocalConflict conflict) override;
    int insertAll(LocalTable table, const QList<LocalRow>& rows, LocalConflict conflict) override;
    int remove(LocalTable table, const LocalCondition& where) override;
    int count(LocalTable table) override;

  private:
    // The module's connection, made on first use; none when the module failed.
    LocalConnection* connection();

    QString filePath_;
    OnDemandModule module_;
    Warn warn_;
    std::unique_ptr<LocalConnection> connection_;
    bool failed_ = false;
};
