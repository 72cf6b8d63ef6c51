/*
 * Puts off loading the database module until a call needs it. Every operation asks connection()
 * for the real object, which is made on first use by the module's factory function, and passes the
 * call on to it. Without that object the operations answer false, no rows or 0.
 */
#include "core/database/module_local_connection.h"

namespace {

using Factory = LocalConnection* (*)(const QString& filePath, const LocalConnection::Warn& warn);

}  // namespace

ModuleLocalConnection::ModuleLocalConnection(QString filePath, OnDemandModule module, Warn warn)
    : filePath_(std::move(filePath)), module_(std::move(module)), warn_(std::move(warn)) {}

// The connection's code lives in the module, which stays mapped: the connection goes first.
ModuleLocalConnection::~ModuleLocalConnection() = default;

// A failed lookup sets failed_ and leaves connection_ null, so later calls get null at once, with
// no second load and no second warning.
LocalConnection* ModuleLocalConnection::connection() {
    if (connection_ || failed_) {
        return connection_.get();
    }
    const Result<Factory> factory = module_.resolveAs<Factory>(kFactorySymbol);
    if (!factory) {
        failed_ = true;
        warn_(QStringLiteral("Base locale indisponible : %1").arg(factory.error().message()));
        return nullptr;
    }
    // The factory's raw pointer is ours to delete from here on, through LocalConnection's virtual
    // destructor.
    connection_.reset((*factory)(filePath_, warn_));
    return connection_.get();
}

bool ModuleLocalConnection::ensureOpen() {
    LocalConnection* db = connection();
    // The module may load and the file still fail to open, so both must succeed.
    return db && db->ensureOpen();
}

QList<LocalRow> ModuleLocalConnection::query(LocalTable table, const LocalCondition& where,
                                             LocalOrder order) {
    LocalConnection* db = connection();
    return db ? db->query(table, where, order) : QList<LocalRow>();
}

qint64 ModuleLocalConnection::insert(LocalTable table, const LocalRow& values,
                                     LocalConflict conflict) {
    LocalConnection* db = connection();
    return db ? db->insert(table, values, conflict) : 0;
}

int ModuleLocalConnection::insertAll(LocalTable table, const QList<LocalRow>& rows,
                                     LocalConflict conflict) {
    LocalConnection* db = connection();
    return db ? db->insertAll(table, rows, conflict) : 0;
}

int ModuleLocalConnection::remove(LocalTable table, const LocalCondition& where) {
    LocalConnection* db = connection();
    return db ? db->remove(table, where) : 0;
}

int ModuleLocalConnection::count(LocalTable table) {
    LocalConnection* db = connection();
    return db ? db->count(table) : 0;
}
