/*
 * Reads and writes the SQLite file behind the local tables, with SQL built from fixed fragments
 * and checked column names, and with row values bound. Reading, inserting, deleting and counting
 * all start with ensureOpen(), which opens the file and upgrades its layout once. Statements are
 * prepared once per SQL text, kept in statements_ and put back by StatementReset after use.
 * Failures go through warn(), which reads SQLite's last error and so must run before the next
 * SQLite call. The handle and the cache have no lock: one thread at a time.
 */
#include "core/database/sqlite_local_db.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

#include <sqlite3.h>

namespace {

const char* tableName(LocalTable table) {
    switch (table) {
        case LocalTable::syncQueue:
            return "sync_queue";
        case LocalTable::cacheEquipements:
            return "cache_equipements";
        case LocalTable::cacheMaintenances:
            break;
    }
    return "cache_maintenances";
}

// insertRow() checks each key here before the key enters the SQL. Rows that query() reads from
// cache_maintenances carry "written" too, so such a row is refused on insert until that key is
// taken out.
bool hasColumn(LocalTable table, const QString& column) {
    static const QStringList queueColumns = {
        QStringLiteral("id"),   QStringLiteral("endpoint"),   QStringLiteral("method"),
        QStringLiteral("data"), QStringLiteral("created_at"), QStringLiteral("author")};
    static const QStringList cacheColumns = {QStringLiteral("id"), QStringLiteral("json_data"),
                                             QStringLiteral("updated_at")};
    // The write order ("written") is the database's own: callers never set it.
    static const QStringList maintenanceColumns =
        cacheColumns + QStringList{QStringLiteral("statut"), QStringLiteral("priorite"),
                                   QStringLiteral("search_nom"), QStringLiteral("search_recu")};
    switch (table) {
        case LocalTable::syncQueue:
            return queueColumns.contains(column);
        case LocalTable::cacheEquipements:
            return cacheColumns.contains(column);
        case LocalTable::cacheMaintenances:
            break;
    }
    return maintenanceColumns.contains(column);
}

// The order must suit the table: only cache_maintenances has "written", so latestWrittenFirst on
// sync_queue fails when the statement is prepared, and query() warns and answers no rows.
const char* orderClause(LocalOrder order) {
    switch (order) {
        case LocalOrder::natural:
            return nullptr;
        case LocalOrder::idAscending:
            return "id ASC";
        case LocalOrder::createdAtAscending:
            return "created_at ASC";
        case LocalOrder::updatedAtDescending:
            return "updated_at DESC";
        case LocalOrder::latestWrittenFirst:
            return "updated_at DESC, written DESC";
    }
    return nullptr;
}

// Each rule starts with a space because it is joined straight onto "INSERT", as in "INSERT OR
// IGNORE INTO sync_queue".
const char* conflictClause(LocalConflict conflict) {
    switch (conflict) {
        case LocalConflict::none:
            return "";
        case LocalConflict::rollback:
            return " OR ROLLBACK";
        case LocalConflict::abort:
            return " OR ABORT";
        case LocalConflict::fail:
            return " OR FAIL";
        case LocalConflict::ignore:
            return " OR IGNORE";
        case LocalConflict::replace:
            return " OR REPLACE";
    }
    return "";
}

// The file's tables as the first version made them, created in this order when the file is new;
// the upgrade steps below then bring it to the current version.
constexpr const char* kCreateTables[] = {
    "CREATE TABLE IF NOT EXISTS sync_queue (id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint TEXT "
    "NOT NULL, method TEXT NOT NULL, data TEXT, created_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS cache_equipements (id INTEGER PRIMARY KEY, json_data TEXT NOT "
    "NULL, updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS cache_maintenances (id INTEGER PRIMARY KEY, json_data TEXT NOT "
    "NULL, updated_at TEXT NOT NULL)",
};

// One upgrade of the file's layout: the statements that take a file at `fromVersion` to the next
// version. They run in order, inside the opening transaction, so a failed step leaves the file as
// it was. Steps are only ever appended.
struct UpgradeStep {
    int fromVersion;
    std::vector<const char*> statements;
};

// open() walks this list once from the front, so the steps must stand in rising order, each
// starting at the version the one before it reaches. In the first step, cached rows whose
// json_data is not a JSON object keep the column defaults: empty texts and 0 for "written".
const std::vector<UpgradeStep>& upgradeSteps() {
    static const std::vector<UpgradeStep> steps = {
        // The maintenance cache's offline filters run in SQL: status, priority and the lower-cased
        // search keys get their own columns, filled from the rows already cached (SQLite's lower()
        // folds ASCII only; rows written afterwards carry fully folded keys). "written" orders
        // rows of equal stamps by write.
        {1,
         {"ALTER TABLE cache_maintenances ADD COLUMN statut TEXT NOT NULL DEFAULT ''",
          "ALTER TABLE cache_maintenances ADD COLUMN priorite TEXT NOT NULL DEFAULT ''",
          "ALTER TABLE cache_maintenances ADD COLUMN search_nom TEXT NOT NULL DEFAULT ''",
          "ALTER TABLE cache_maintenances ADD COLUMN search_recu TEXT NOT NULL DEFAULT ''",
          "ALTER TABLE cache_maintenances ADD COLUMN written INTEGER NOT NULL DEFAULT 0",
          "UPDATE cache_maintenances SET "
          "statut = IFNULL(json_extract(json_data, '$.statut'), 'recu'), "
          "priorite = IFNULL(json_extract(json_data, '$.priorite'), 'normale'), "
          "search_nom = lower(IFNULL(json_extract(json_data, '$.deposant_nom'), '')), "
          "search_recu = lower(COALESCE(json_extract(json_data, '$.\"numero_reçu\"'), "
          "json_extract(json_data, '$.numero_recu'), '')), "
          "written = rowid "
          "WHERE json_valid(json_data) AND json_type(json_data) = 'object'",
          "CREATE INDEX IF NOT EXISTS cache_maintenances_latest ON cache_maintenances "
          "(updated_at, written)",
          "CREATE INDEX IF NOT EXISTS cache_maintenances_written ON cache_maintenances (written)"}},
        // Each queued write keeps who made it; rows from before have no author.
        {2, {"ALTER TABLE sync_queue ADD COLUMN author TEXT"}},
    };
    return steps;
}

// A condition without SQL gives an empty clause, and the statement then covers the whole table, in
// remove() as well as in query().
QByteArray whereSql(const LocalCondition& where) {
    const char* sql = where.sql();
    return sql ? QByteArray(" WHERE ") + sql : QByteArray();
}

// Goes by the type of the stored value, not the column's declared type, which SQLite does not
// enforce. Text and blobs are copied, since SQLite's pointers last only until the next step or
// reset.
QVariant columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qint64>(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
        }
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return QVariant(QByteArray(blob, sqlite3_column_bytes(stmt, column)));
        }
        default:
            return QVariant();
    }
}

// Puts a cached statement back to a clean state once its caller is done with it.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() {
        // SQLite refuses new bindings on a statement that was stepped and not reset, and an
        // unfinished read would stay open on the file. Clearing the bindings keeps old values out
        // of the next use.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

SqliteLocalDb::SqliteLocalDb(QString filePath, Warn warn)
    : filePath_(std::move(filePath)), warn_(std::move(warn)) {}

SqliteLocalDb::~SqliteLocalDb() {
    close();
}

bool SqliteLocalDb::ensureOpen() {
    if (db_) {
        return true;
    }
    if (failed_) {
        return false;
    }
    if (!open()) {
        // open() can fail with db_ already set. Left in place, the handle would pass the first
        // test above on the next call and count as open.
        close();
        failed_ = true;
        return false;
    }
    return true;
}

// Statements are finalized before the handle they were prepared on; otherwise sqlite3_close_v2
// would keep the connection alive until the last of them is gone.
void SqliteLocalDb::close() {
    for (sqlite3_stmt* stmt : std::as_const(statements_)) {
        sqlite3_finalize(stmt);
    }
    statements_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteLocalDb::open() {
    const QString folder = QFileInfo(filePath_).absolutePath();
    // SQLite creates a missing file but not a missing folder. mkpath() also answers true for a
    // folder that exists.
    if (!QDir().mkpath(folder)) {
        warn_(QStringLiteral("Base locale indisponible : dossier impossible à créer (%1)")
                  .arg(folder));
        return false;
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(filePath_).constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        warn_(QStringLiteral("Base locale indisponible : ouverture de %1 impossible : %2")
                  .arg(filePath_, db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                      : QString::fromUtf8(sqlite3_errstr(rc))));
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process of the same user may hold the file for a moment.
    sqlite3_busy_timeout(db_, 5000);
    // A write acknowledged to the user must survive a crash: write-ahead log, synced on commit.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL")) {
        warn(QStringLiteral("l'ouverture"));
        return false;
    }
    // The two settings above come first because SQLite does not change them inside a transaction.
    // IMMEDIATE takes the write lock now, so a second process starting at the same moment waits
    // and then reads the version the first one left, instead of upgrading from the same old one.
    if (!exec("BEGIN IMMEDIATE")) {
        warn(QStringLiteral("l'ouverture"));
        return false;
    }
    // -1 means the version could not be read, which fails the opening; 0 is what SQLite reports
    // for a new file.
    int version = -1;
    if (sqlite3_stmt* stmt = statement("PRAGMA user_version")) {
        StatementReset reset{stmt};
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            version = sqlite3_column_int(stmt, 0);
        }
    }
    bool ok = version >= 0;
    const int found = version;
    // A new file gets the first layout and then takes the same upgrades as an old one: 0 becomes 1
    // here, and as far as kSchemaVersion allows, the first step makes it 2 and the second 3. After
    // a failed statement ok stays false, so the rest is skipped and the advanced number is not
    // written.
    if (ok && version == 0) {
        for (const char* sql : kCreateTables) {
            ok = ok && exec(sql);
        }
        version = 1;
    }
    // A file made by a newer program keeps its tables and its version: marking it older would
    // make that program run its upgrades a second time.
    for (const UpgradeStep& step : upgradeSteps()) {
        if (!ok || version > kSchemaVersion) {
            break;
        }
        // A file found at 2 skips the first step, whose fromVersion is 1, and goes on to the
        // second.
        if (step.fromVersion != version) {
            continue;
        }
        for (const char* sql : step.statements) {
            ok = ok && exec(sql);
        }
        version = step.fromVersion + 1;
    }
    // Written in the same transaction as the tables, so that layout and number change together or
    // not at all. A file from a newer program still has version equal to found and is left alone.
    if (ok && version != found) {
        // The version is a number of ours, never outside text (PRAGMA takes no bound values).
        ok = exec(QByteArray("PRAGMA user_version = ") + QByteArray::number(version));
    }
    if (ok) {
        ok = exec("COMMIT");
    }
    // A failed COMMIT can leave the transaction open, so it is rolled back here too. The warning
    // goes first because ROLLBACK would replace the error text it reads.
    if (!ok) {
        warn(QStringLiteral("l'ouverture"));
        exec("ROLLBACK");
        return false;
    }
    return true;
}

bool SqliteLocalDb::exec(const QByteArray& sql) {
    return exec(sql.constData());
}

bool SqliteLocalDb::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The cache owns the statement: callers reset it but must not finalize it, and must not use the
// same text twice at once, since both would share one cursor. A failed prepare is not kept, so the
// next call tries again.
sqlite3_stmt* SqliteLocalDb::statement(const QByteArray& sql) {
    if (sqlite3_stmt* cached = statements_.value(sql)) {
        return cached;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.constData(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    statements_.insert(sql, stmt);
    return stmt;
}

// Parameters count from 1, so values.at(0) fills ?1. A numbered mark takes one value for all its
// uses: the cache filter has seven marks but needs three values.
bool SqliteLocalDb::bind(sqlite3_stmt* stmt, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        // Only a null QVariant becomes NULL. In Qt 6 a QVariant holding a null QString does not
        // count as null and is bound as empty text.
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (value.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                    rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt, index, value.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray bytes = value.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes now, as the local array is gone
                    // before the statement is stepped. The text case below needs it for the same
                    // reason.
                    rc = sqlite3_bind_blob64(stmt, index, bytes.constData(),
                                             static_cast<sqlite3_uint64>(bytes.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray text = value.toString().toUtf8();
                    rc = sqlite3_bind_text64(stmt, index, text.constData(),
                                             static_cast<sqlite3_uint64>(text.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

void SqliteLocalDb::warn(const QString& operation, const char* table) const {
    // SQLite's messages name tables and columns, never the values of a row.
    const QString where = table ? QStringLiteral(" (%1)").arg(QLatin1String(table)) : QString();
    const QString reason =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("base non ouverte");
    warn_(QStringLiteral("Base locale : échec de %1%2 : %3").arg(operation, where, reason));
}

QList<LocalRow> SqliteLocalDb::query(LocalTable table, const LocalCondition& where,
                                     LocalOrder order) {
    if (!ensureOpen()) {
        return {};
    }
    // The text depends on the table, the kind of condition and the order, not on the values, so
    // repeated searches reuse one prepared statement.
    QByteArray sql = QByteArray("SELECT * FROM ") + tableName(table) + whereSql(where);
    if (const char* orderBy = orderClause(order)) {
        sql += QByteArray(" ORDER BY ") + orderBy;
    }
    const QString operation = QStringLiteral("la lecture");
    sqlite3_stmt* stmt = statement(sql);
    if (!stmt) {
        warn(operation, tableName(table));
        return {};
    }
    StatementReset reset{stmt};
    if (!bind(stmt, where.arguments())) {
        warn(operation, tableName(table));
        return {};
    }
    QList<LocalRow> rows;
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        LocalRow row;
        for (int c = 0; c < columns; ++c) {
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)), columnValue(stmt, c));
        }
        rows.append(std::move(row));
    }
    // The loop also ends on an error halfway; the rows read so far are dropped, so that part of a
    // result is not taken for all of it.
    if (rc != SQLITE_DONE) {
        warn(operation, tableName(table));
        return {};
    }
    return rows;
}

qint64 SqliteLocalDb::insert(LocalTable table, const LocalRow& values, LocalConflict conflict) {
    if (!ensureOpen()) {
        return 0;
    }
    return insertRow(table, values, conflict);
}

int SqliteLocalDb::insertAll(LocalTable table, const QList<LocalRow>& rows,
                             LocalConflict conflict) {
    if (!ensureOpen()) {
        return 0;
    }
    if (rows.isEmpty()) {
        return 0;
    }
    // One transaction: one sync for the whole batch, and all rows or none.
    if (!exec("BEGIN IMMEDIATE")) {
        warn(QStringLiteral("l'insertion"), tableName(table));
        return 0;
    }
    int inserted = 0;
    for (const LocalRow& row : rows) {
        // 0 stands for a failed row and also for one skipped under OR IGNORE: either undoes the
        // whole batch. Under OR ROLLBACK SQLite may have ended the transaction already; this
        // ROLLBACK then fails and its result is not read.
        if (insertRow(table, row, conflict) == 0) {
            exec("ROLLBACK");
            return 0;
        }
        ++inserted;
    }
    if (!exec("COMMIT")) {
        warn(QStringLiteral("l'insertion"), tableName(table));
        exec("ROLLBACK");
        return 0;
    }
    return inserted;
}

// Builds one INSERT from the row's keys and binds the values in the same order. LocalRow is sorted
// by key, so rows with the same columns give the same text and share one prepared statement.
qint64 SqliteLocalDb::insertRow(LocalTable table, const LocalRow& values, LocalConflict conflict) {
    const QString operation = QStringLiteral("l'insertion");
    QByteArray columns;
    QByteArray placeholders;
    QVariantList arguments;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Column names end up in the SQL text: only the table's own are accepted.
        if (!hasColumn(table, it.key())) {
            // Uses warn_ directly: no SQLite call has failed here, so warn() would add an
            // unrelated error text.
            warn_(QStringLiteral("Base locale : échec de l'insertion (%1) : colonne inconnue")
                      .arg(QLatin1String(tableName(table))));
            return 0;
        }
        if (!columns.isEmpty()) {
            columns += ", ";
            placeholders += ", ";
        }
        columns += it.key().toLatin1();
        placeholders += '?';
        arguments.append(it.value());
    }
    if (table == LocalTable::cacheMaintenances) {
        // Each write comes after every earlier one, whatever the stamps say.
        if (!columns.isEmpty()) {
            columns += ", ";
            placeholders += ", ";
        }
        columns += "written";
        // One above the highest number in the table: 1 when it is empty, 8 when the highest is 7.
        // As part of the INSERT itself, it leaves no gap in which another writer could take the
        // same number.
        placeholders += "(SELECT IFNULL(MAX(written), 0) + 1 FROM cache_maintenances)";
    }
    QByteArray sql = QByteArray("INSERT") + conflictClause(conflict) + " INTO " + tableName(table);
    // An empty column list is a syntax error in SQLite, so a row without columns takes this form.
    // Rows for cache_maintenances have at least "written" by now.
    sql += columns.isEmpty() ? QByteArray(" DEFAULT VALUES")
                             : " (" + columns + ") VALUES (" + placeholders + ")";
    sqlite3_stmt* stmt = statement(sql);
    if (!stmt) {
        warn(operation, tableName(table));
        return 0;
    }
    StatementReset reset{stmt};
    if (!bind(stmt, arguments) || sqlite3_step(stmt) != SQLITE_DONE) {
        warn(operation, tableName(table));
        return 0;
    }
    // An ignored row inserts nothing: last_insert_rowid would name an older row.
    if (sqlite3_changes(db_) == 0) {
        return 0;
    }
    // For a row that brought its own id this is that id, as "id" is the rowid in all three tables.
    return sqlite3_last_insert_rowid(db_);
}

int SqliteLocalDb::remove(LocalTable table, const LocalCondition& where) {
    if (!ensureOpen()) {
        return 0;
    }
    const QString operation = QStringLiteral("la suppression");
    const QByteArray sql = QByteArray("DELETE FROM ") + tableName(table) + whereSql(where);
    sqlite3_stmt* stmt = statement(sql);
    if (!stmt) {
        warn(operation, tableName(table));
        return 0;
    }
    StatementReset reset{stmt};
    if (!bind(stmt, where.arguments()) || sqlite3_step(stmt) != SQLITE_DONE) {
        warn(operation, tableName(table));
        return 0;
    }
    // 0 also means that nothing matched; a failure differs only by its warning.
    return sqlite3_changes(db_);
}

int SqliteLocalDb::count(LocalTable table) {
    if (!ensureOpen()) {
        return 0;
    }
    const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + tableName(table);
    sqlite3_stmt* stmt = statement(sql);
    if (!stmt) {
        warn(QStringLiteral("le comptage"), tableName(table));
        return 0;
    }
    StatementReset reset{stmt};
    // COUNT(*) gives one row even for an empty table, so no row here means a failure.
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        warn(QStringLiteral("le comptage"), tableName(table));
        return 0;
    }
    return sqlite3_column_int(stmt, 0);
}
