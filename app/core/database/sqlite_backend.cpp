/*
 * Proves SQLite usable with a throwaway in-memory database and remembers success in an atomic
 * flag, which threads can read without a lock.
 */
#include "core/database/sqlite_backend.h"

#include <sqlite3.h>

#include <atomic>

namespace {
std::atomic<bool> initialised{false};
}

Result<void> SqliteBackend::initialise() {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    const QString error = QString::fromUtf8(sqlite3_errstr(rc));
    // A failed open can still hand out a handle; closing null does nothing.
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        return fail(ServerFailure(QStringLiteral("SQLite indisponible : %1").arg(error),
                                  FailureCode::unknown));
    }
    initialised = true;
    return ok();
}

bool SqliteBackend::isInitialised() {
    return initialised;
}
