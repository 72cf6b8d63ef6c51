// The database module's one entry: ModuleLocalConnection resolves it by name after loading the
// module.
#include "core/database/sqlite_local_db.h"

extern "C" __attribute__((visibility("default"))) LocalConnection* korvane_open_local_connection(
    const QString& filePath, const LocalConnection::Warn& warn) {
    return new SqliteLocalDb(filePath, warn);
}
