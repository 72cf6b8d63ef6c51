/*
 * Runs the local SQLite store against real files in a temporary folder: creating and upgrading the
 * schema, writing, querying, filtering and removing rows, and the answers given when the file or
 * the module cannot be opened. Tests go through awaited calls on the store; where the state of the
 * file itself matters, a separate raw connection prepares it or reads it back. A raw connection
 * that prepares a file is closed before the store opens it. Log lines are captured during each
 * fixture test, so a test can tell a quiet success from a failure that was answered with a
 * fallback. The last two tests need no database and check the default path and the text form of
 * time stamps.
 */
#include "core/database/local_database.h"
#include "core/database/local_stamp.h"
#include "core/database/sqlite_local_db.h"
#include "core/logging/app_logger.h"
#include "support/coro.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Reads the file behind the application's back, as an independent SQLite client.
class RawFile {
  public:
    // The create flag lets a test build an older file from nothing. The encoded path is a
    // temporary that lives until the end of the statement, so its pointer stays valid during the
    // open.
    explicit RawFile(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    // The v2 close would wait for unfinished statements, but column() finalizes its own, so the
    // file is released here. It also accepts a null handle.
    ~RawFile() { sqlite3_close_v2(db_); }

    // Returns void because ASSERT_EQ leaves the function with a plain return. A failure therefore
    // ends this call and marks the test as failed, but the calling test goes on to its next line.
    void exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    // Collects the first column of the result as text, in row order. A statement that does not
    // compile leaves stmt null, which skips the loop and gives an empty list; finalizing null does
    // nothing. An SQL NULL becomes a null string.
    QStringList column(const char* sql) {
        QStringList values;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return values;
    }
    // value(0) gives a null string when there is no row, so a comparison fails normally instead of
    // reading past the end of the list.
    QString one(const char* sql) { return column(sql).value(0); }

  private:
    sqlite3* db_ = nullptr;
};

// GoogleTest builds a new fixture object per test, so the folder and the captured log start empty
// and nothing carries over. Databases are locals of the test bodies and are gone before dir_ is
// removed.
class LocalDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The new sink holds a pointer to this fixture, so the former one is kept and must be put
        // back before the fixture goes away.
        previousSink_ = AppLogger::instance().setSink(
            [this](QByteArrayView line) { log_.append(QString::fromUtf8(line)); });
    }
    // Runs after the test's local databases are destroyed and before log_ is, so a late log line
    // cannot reach a dead list.
    void TearDown() override { AppLogger::instance().setSink(previousSink_); }

    QString path(const char* name = "korvane_local.db") const { return dir_.filePath(name); }

    // Leaves out id, which SQLite assigns through AUTOINCREMENT, and author, which stays null. The
    // empty QVariant in data is read back as null.
    static LocalRow queued(const QString& endpoint, const QString& method) {
        return {{QStringLiteral("endpoint"), endpoint},
                {QStringLiteral("method"), method},
                {QStringLiteral("data"), QVariant()},
                {QStringLiteral("created_at"), QStringLiteral("2025-03-07T09:05:31.250")}};
    }
    // The caller gives the id here, because a cache row is keyed by the id of its record. Filter
    // columns such as statut are not filled in; tests that need them add them.
    static LocalRow cached(qint64 id, const QString& json, const QString& at) {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("json_data"), json},
                {QStringLiteral("updated_at"), at}};
    }

    QTemporaryDir dir_;
    QStringList log_;

  private:
    AppLogger::Sink previousSink_;
};

TEST_F(LocalDatabaseTest, ANewFileGetsTheThreeTablesAtTheCurrentVersionInAWriteAheadLog) {
    // Neither folder exists yet, so opening has to make both levels before SQLite can create the
    // file.
    const QString file = path("nested/folders/korvane_local.db");
    {
        LocalDatabase db(file);
        EXPECT_EQ(await(db.count(LocalTable::syncQueue)), 0);
        EXPECT_EQ(await(db.count(LocalTable::cacheEquipements)), 0);
        EXPECT_EQ(await(db.count(LocalTable::cacheMaintenances)), 0);
    }
    // Opened after the inner block has closed the store, so what it reads is what was left on disk
    // and not the state of a live connection.
    RawFile raw(file);
    EXPECT_EQ(raw.one("PRAGMA user_version"), QString::number(SqliteLocalDb::kSchemaVersion));
    // Write-ahead mode is recorded in the file itself, unlike the other journal modes, so an
    // independent connection sees it too.
    EXPECT_EQ(raw.one("PRAGMA journal_mode"), u"wal");
    // AUTOINCREMENT makes SQLite add its own sqlite_sequence table, hence the name filter. Sorting
    // by rowid lists the tables in the order they were created.
    EXPECT_EQ(raw.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                         "'sqlite_%' ORDER BY rowid"),
              (QStringList{u"sync_queue"_qs, u"cache_equipements"_qs, u"cache_maintenances"_qs}));
    EXPECT_TRUE(raw.one("SELECT sql FROM sqlite_master WHERE name = 'sync_queue'")
                    .contains(u"id INTEGER PRIMARY KEY AUTOINCREMENT"));
    EXPECT_TRUE(log_.isEmpty()) << log_.join(u"").toStdString();
}

TEST_F(LocalDatabaseTest, QueuedRowsSurviveANewConnectionOnTheSameFile) {
    qint64 first = 0;
    {
        LocalDatabase db(path());
        first = await(db.insert(LocalTable::syncQueue, queued(u"/tickets"_qs, u"POST"_qs)));
        EXPECT_GT(first, 0);
        // A later row must get a larger id, since reading by ascending id is how the queue is got
        // back in the order it was filled.
        EXPECT_GT(await(db.insert(LocalTable::syncQueue, queued(u"/tickets/4"_qs, u"DELETE"_qs))),
                  first);
    }
    LocalDatabase reopened(path());
    const QList<LocalRow> rows =
        await(reopened.query(LocalTable::syncQueue, {}, LocalOrder::idAscending));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"id"_qs).toLongLong(), first);
    EXPECT_EQ(rows[0].value(u"endpoint"_qs).toString(), u"/tickets");
    EXPECT_TRUE(rows[0].value(u"data"_qs).isNull());
    EXPECT_EQ(rows[1].value(u"method"_qs).toString(), u"DELETE");
    // The names come back in alphabetical order, not table order. author is listed although
    // queued() does not set it, so a row read back carries its null columns as well.
    EXPECT_EQ(rows[0].keys(), (QStringList{u"author"_qs, u"created_at"_qs, u"data"_qs,
                                           u"endpoint"_qs, u"id"_qs, u"method"_qs}));
}

TEST_F(LocalDatabaseTest, AnOlderFileIsUpgradedAndKeepsItsQueuedRows) {
    // The same old tables are stamped once as version 1 and once as version 2, so both starting
    // points must reach the current schema. The version also serves as the file name, which keeps
    // the two runs apart.
    const char* versions[] = {"1", "2"};
    for (const char* version : versions) {
        SCOPED_TRACE(version);
        const QString file = path(version);
        {
            // The queue as the first versions made it, with a row waiting.
            RawFile raw(file);
            raw.exec(
                "CREATE TABLE sync_queue (id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint "
                "TEXT NOT NULL, method TEXT NOT NULL, data TEXT, created_at TEXT NOT NULL)");
            raw.exec(
                "CREATE TABLE cache_equipements (id INTEGER PRIMARY KEY, json_data TEXT NOT "
                "NULL, updated_at TEXT NOT NULL)");
            raw.exec(
                "CREATE TABLE cache_maintenances (id INTEGER PRIMARY KEY, json_data TEXT NOT "
                "NULL, updated_at TEXT NOT NULL)");
            // This row is written before the author column exists, so after the upgrade its author
            // must read as null.
            raw.exec(
                "INSERT INTO sync_queue (endpoint, method, created_at) VALUES ('/tickets', "
                "'POST', '2025-03-07T09:05:31')");
            raw.exec(QByteArray("PRAGMA user_version = ").append(version).constData());
        }
        {
            LocalDatabase db(file);
            // The insert can succeed only if the upgrade has added the author column. It also
            // shows that old and new rows share one table: the waiting row keeps its place before
            // this one.
            LocalRow row = queued(u"/tickets/2"_qs, u"PUT"_qs);
            row.insert(u"author"_qs, u"12"_qs);
            EXPECT_GT(await(db.insert(LocalTable::syncQueue, row)), 0);
            const QList<LocalRow> rows =
                await(db.query(LocalTable::syncQueue, {}, LocalOrder::idAscending));
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0].value(u"endpoint"_qs).toString(), u"/tickets");
            EXPECT_TRUE(rows[0].value(u"author"_qs).isNull());
            EXPECT_EQ(rows[1].value(u"author"_qs).toString(), u"12");
        }
        RawFile raw(file);
        // The number is written out here, unlike in the tests that compare with kSchemaVersion, so
        // raising the schema version means changing this line too.
        EXPECT_EQ(raw.one("PRAGMA user_version"), u"3");
    }
    EXPECT_TRUE(log_.isEmpty()) << log_.join(u"").toStdString();
}

TEST_F(LocalDatabaseTest, ANewerFileKeepsItsVersionAndItsTables) {
    {
        RawFile raw(path());
        raw.exec("CREATE TABLE other (x TEXT)");
        raw.exec("INSERT INTO other VALUES ('kept')");
        // A version far above the known one stands for a file written by a later program. The
        // store must open it but neither create tables nor lower the number.
        raw.exec("PRAGMA user_version = 99");
    }
    LocalDatabase db(path());
    EXPECT_TRUE(await(db.isAvailable()));
    // No table was created: the queue table does not exist, so reading it is a failed statement.
    EXPECT_TRUE(await(db.query(LocalTable::syncQueue)).isEmpty());
    RawFile raw(path());
    EXPECT_EQ(raw.one("PRAGMA user_version"), u"99");
    EXPECT_EQ(raw.column("SELECT name FROM sqlite_master WHERE type = 'table'"),
              QStringList{u"other"_qs});
    EXPECT_EQ(raw.one("SELECT x FROM other"), u"kept");
}

// Each case prepares a path that cannot be opened, checks the fallback answers, then removes the
// obstacle and checks that the same object still refuses.
TEST_F(LocalDatabaseTest, AFileThatCannotBeOpenedGivesEmptyAnswersForTheWholeRun) {
    struct Case {
        const char* name;
        std::function<QString(const QTemporaryDir&)> prepare;  // answers the path to open
        std::function<void(const QString&)> repair;            // removes the cause afterwards
    };
    const Case cases[] = {
        {"not a database",
         [](const QTemporaryDir& d) {
             QFile f(d.filePath(u"garbage.db"_qs));
             f.open(QIODevice::WriteOnly);
             // An SQLite file begins with a fixed header text. These bytes do not, so SQLite
             // reports that the file is not a database.
             f.write(QByteArray(4096, 'x'));
             return f.fileName();
         },
         [](const QString& p) {
             QFile::remove(p);
         }},
        {"folder that cannot be made",
         [](const QTemporaryDir& d) {
             QFile f(d.filePath(u"plain-file"_qs));
             f.open(QIODevice::WriteOnly);
             // A plain file stands where a folder is needed, so the sub folder cannot be created
             // beneath it.
             return f.fileName() + u"/sub/korvane_local.db"_qs;
         },
         [](const QString& p) {
             // Drops the last two parts of the path: from ".../plain-file/sub/korvane_local.db" it
             // leaves ".../plain-file", the file that was in the way.
             QFile::remove(p.section(u'/', 0, -3));
         }},
        {"a folder in place of the file",
         [](const QTemporaryDir& d) {
             const QString p = d.filePath(u"korvane_local.db"_qs);
             // SQLite cannot open a folder as a database file, even though the path exists.
             QDir().mkpath(p);
             return p;
         },
         [](const QString& p) {
             QDir(p).removeRecursively();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps one obstacle from affecting the next. It is declared before db,
        // so it is removed after the database is destroyed.
        QTemporaryDir dir;
        const QString file = c.prepare(dir);
        log_.clear();
        LocalDatabase db(file);
        EXPECT_FALSE(await(db.isAvailable()));
        // The calls do not throw: a query answers with an empty list, and insert, remove and count
        // answer 0. A 0 from count can thus mean an empty table or an unavailable database;
        // isAvailable() tells them apart.
        EXPECT_TRUE(await(db.query(LocalTable::syncQueue)).isEmpty());
        EXPECT_EQ(await(db.insert(LocalTable::syncQueue, queued(u"/a"_qs, u"POST"_qs))), 0);
        EXPECT_EQ(await(db.remove(LocalTable::cacheMaintenances)), 0);
        EXPECT_EQ(await(db.count(LocalTable::syncQueue)), 0);
        // The open is not tried again, even once the cause is gone.
        c.repair(file);
        EXPECT_EQ(await(db.insert(LocalTable::syncQueue, queued(u"/a"_qs, u"POST"_qs))), 0);
        // After the repair the path is free, so a second attempt to open would have created the
        // file. Its absence shows that no attempt was made.
        EXPECT_FALSE(QFile::exists(file));
        // Six calls have been answered by now but the log holds one line, so the failure is
        // reported at the open and not again for the calls that follow.
        ASSERT_EQ(log_.size(), 1) << log_.join(u"").toStdString();
        EXPECT_TRUE(log_[0].contains(u"[WARNING] [AppLogger] [OFFLINE] Base locale"));
    }
}

// SQLite comes with the database module, loaded on the database's thread by the first statement.
// Without the module, the database is unavailable for the run, as with a file that cannot be
// opened, and the log says which module is missing.
TEST_F(LocalDatabaseTest, TheDatabaseModuleIsLoadedByTheFirstStatementAndItsAbsenceIsSaid) {
    {
        LocalDatabase db(path());
        // A statement must come first, because the module is not loaded until one runs; reading
        // the process map earlier would not find it.
        EXPECT_GT(await(db.insert(LocalTable::syncQueue, queued(u"/a"_qs, u"POST"_qs))), 0);
        // On Linux this file lists what is mapped into the process, so finding the module's file
        // name there shows that the library was really loaded.
        QFile maps(u"/proc/self/maps"_qs);
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        EXPECT_TRUE(maps.readAll().contains(LocalDatabase::kModuleFile));
    }
    log_.clear();
    // The path is the one that has just worked, so the failure can come only from the module.
    LocalDatabase db(path(), OnDemandModule(u"/nonexistent/libkorvane_sqlite.so"_qs));
    EXPECT_FALSE(await(db.isAvailable()));
    EXPECT_TRUE(await(db.query(LocalTable::syncQueue)).isEmpty());
    EXPECT_EQ(await(db.insert(LocalTable::syncQueue, queued(u"/b"_qs, u"POST"_qs))), 0);
    EXPECT_EQ(await(db.count(LocalTable::syncQueue)), 0);
    ASSERT_EQ(log_.size(), 1) << log_.join(u"").toStdString();
    // The message carries the module's file name without its folder.
    EXPECT_TRUE(log_[0].contains(
        u"[WARNING] [AppLogger] [OFFLINE] Base locale indisponible : Module libkorvane_sqlite.so "
        u"indisponible"))
        << log_[0].toStdString();
    // The file of the first connection is still there, untouched.
    EXPECT_EQ(await(LocalDatabase(path()).count(LocalTable::syncQueue)), 1);
}

TEST_F(LocalDatabaseTest, AFailedStatementAnswersItsFallbackAndLogsWithoutRowData) {
    LocalDatabase db(path());
    LocalRow missingEndpoint = queued(u"/users"_qs, u"POST"_qs);
    // endpoint is NOT NULL, so leaving it out forces a failure inside SQLite. The data column then
    // gets a recognisable text, which the test looks for in the log.
    missingEndpoint.remove(u"endpoint"_qs);
    missingEndpoint.insert(u"data"_qs, u"{\"nom\":\"Konan-secret\"}"_qs);
    EXPECT_EQ(await(db.insert(LocalTable::syncQueue, missingEndpoint)), 0);
    EXPECT_EQ(await(db.count(LocalTable::syncQueue)), 0);
    ASSERT_EQ(log_.size(), 1);
    EXPECT_TRUE(log_[0].contains(u"[WARNING]"));
    // SQLite's message names the table and the column but no value, so it can be logged without
    // revealing the row.
    EXPECT_TRUE(log_[0].contains(u"NOT NULL constraint failed: sync_queue.endpoint"));
    EXPECT_FALSE(log_[0].contains(u"Konan-secret"));
    // The connection stays open and usable.
    EXPECT_GT(await(db.insert(LocalTable::syncQueue, queued(u"/users"_qs, u"POST"_qs))), 0);
    EXPECT_EQ(await(db.count(LocalTable::syncQueue)), 1);
}

TEST_F(LocalDatabaseTest, AColumnOutsideTheTableIsRefusedBeforeReachingSql) {
    LocalDatabase db(path());
    LocalRow values = cached(1, u"{}"_qs, u"2025-03-07T09:05:31.250"_qs);
    // Column names cannot be bound as parameters the way values can, so they have to be checked
    // against the table's own columns. Put into the statement as it is, this one would close the
    // insert and drop the queue.
    values.insert(u"id) VALUES (1); DROP TABLE sync_queue; --"_qs, 1);
    EXPECT_EQ(await(db.insert(LocalTable::cacheMaintenances, values)), 0);
    EXPECT_EQ(await(db.count(LocalTable::cacheMaintenances)), 0);
    // Succeeds only if sync_queue still exists.
    EXPECT_GT(await(db.insert(LocalTable::syncQueue, queued(u"/a"_qs, u"PUT"_qs))), 0);
}

TEST_F(LocalDatabaseTest, TheMaintenanceCacheKeepsOneRowPerRecord) {
    LocalDatabase db(path());
    // The early stamp is the beginning of the late one. Stamps are stored and sorted as text, and
    // a shorter text sorts before a longer one that starts with it, so late counts as newer.
    const QString early = u"2024-03-05T14:07:09.123"_qs;
    const QString late = u"2024-03-05T14:07:09.123456"_qs;
    // With no row 7 yet, replace acts as a plain insert. The answer is the id of the written row.
    EXPECT_EQ(await(db.insert(LocalTable::cacheMaintenances, cached(7, u"{\"v\":1}"_qs, early),
                              LocalConflict::replace)),
              7);
    EXPECT_EQ(await(db.insert(LocalTable::cacheMaintenances, cached(9, u"{\"v\":9}"_qs, early))),
              9);
    // A second plain insert of the same id breaks the key; "ignore" inserts nothing.
    EXPECT_EQ(await(db.insert(LocalTable::cacheMaintenances, cached(7, u"{}"_qs, late))), 0);
    // An ignored duplicate and a failed insert both answer 0, so the number alone does not tell a
    // caller which of the two happened.
    EXPECT_EQ(await(db.insert(LocalTable::cacheMaintenances, cached(7, u"{}"_qs, late),
                              LocalConflict::ignore)),
              0);
    // Replaces both the content and the stamp of row 7, which is why it comes before row 9 in the
    // query by date below.
    EXPECT_EQ(await(db.insert(LocalTable::cacheMaintenances, cached(7, u"{\"v\":2}"_qs, late),
                              LocalConflict::replace)),
              7);

    const QList<LocalRow> byDate =
        await(db.query(LocalTable::cacheMaintenances, {}, LocalOrder::updatedAtDescending));
    ASSERT_EQ(byDate.size(), 2);
    EXPECT_EQ(byDate[0].value(u"json_data"_qs).toString(), u"{\"v\":2}");
    EXPECT_EQ(byDate[1].value(u"id"_qs).toLongLong(), 9);

    const QList<LocalRow> one =
        await(db.query(LocalTable::cacheMaintenances, LocalCondition::idEquals(9)));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].value(u"updated_at"_qs).toString(), early);

    // remove() answers how many rows it deleted: 0 for an id that is not there, and 2 when no
    // condition is given, which empties the table.
    EXPECT_EQ(await(db.remove(LocalTable::cacheMaintenances, LocalCondition::idEquals(42))), 0);
    EXPECT_EQ(await(db.remove(LocalTable::cacheMaintenances)), 2);
    EXPECT_EQ(await(db.count(LocalTable::cacheMaintenances)), 0);
}

// The file as the first version of the program left it: the three tables, version 1.
void writeVersionOneFile(RawFile& raw) {
    raw.exec(
        "CREATE TABLE sync_queue (id INTEGER PRIMARY KEY AUTOINCREMENT, endpoint TEXT NOT "
        "NULL, method TEXT NOT NULL, data TEXT, created_at TEXT NOT NULL)");
    raw.exec(
        "CREATE TABLE cache_equipements (id INTEGER PRIMARY KEY, json_data TEXT NOT NULL, "
        "updated_at TEXT NOT NULL)");
    raw.exec(
        "CREATE TABLE cache_maintenances (id INTEGER PRIMARY KEY, json_data TEXT NOT NULL, "
        "updated_at TEXT NOT NULL)");
    // Without this stamp the file would read as version 0, SQLite's default for a new file.
    raw.exec("PRAGMA user_version = 1");
}

TEST_F(LocalDatabaseTest, AVersionOneFileIsUpgradedKeepingItsRowsAndFillingTheFilterColumns) {
    {
        RawFile raw(path());
        writeVersionOneFile(raw);
        raw.exec(
            "INSERT INTO sync_queue (endpoint, method, created_at) VALUES ('/a', 'POST', "
            "'2025-01-01T00:00:00.000')");
        // The three rows cover different inputs for the upgrade: a full record whose receipt key
        // is spelled with "ç", a record that has only a receipt number under the plain spelling,
        // and a text that is not JSON.
        raw.exec(R"(INSERT INTO cache_maintenances VALUES (4, '{"statut":"repare",)"
                 R"("priorite":"haute","deposant_nom":"KONAN Awa","numero_reçu":"REC-12"}', )"
                 R"('2025-01-02T00:00:00.000'))");
        raw.exec(R"(INSERT INTO cache_maintenances VALUES (5, '{"numero_recu":"Rec-9"}', )"
                 R"('2025-01-03T00:00:00.000'))");
        raw.exec(
            "INSERT INTO cache_maintenances VALUES (6, 'not json', "
            "'2025-01-04T00:00:00.000')");
    }
    LocalDatabase db(path());
    EXPECT_EQ(await(db.count(LocalTable::syncQueue)), 1);
    const QList<LocalRow> rows =
        await(db.query(LocalTable::cacheMaintenances, {}, LocalOrder::idAscending));
    ASSERT_EQ(rows.size(), 3);
    struct Expected {
        const char* statut;
        const char* priorite;
        const char* nom;
        const char* recu;
    };
    // Values come from each row's JSON, with the name and receipt in lower case: "KONAN Awa" gives
    // "konan awa" and "Rec-9" gives "rec-9". A missing statut becomes "recu" and a missing
    // priorite "normale". The row that is not JSON is kept, with nothing to filter on; toString()
    // makes null and empty look alike here.
    const Expected expected[] = {{"repare", "haute", "konan awa", "rec-12"},
                                 {"recu", "normale", "", "rec-9"},
                                 {"", "", "", ""}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].value(u"statut"_qs).toString(), QLatin1String(expected[i].statut));
        EXPECT_EQ(rows[i].value(u"priorite"_qs).toString(), QLatin1String(expected[i].priorite));
        EXPECT_EQ(rows[i].value(u"search_nom"_qs).toString(), QLatin1String(expected[i].nom));
        EXPECT_EQ(rows[i].value(u"search_recu"_qs).toString(), QLatin1String(expected[i].recu));
    }
    // An empty optional leaves that filter out, so this asks for status "repare" and any priority.
    // "awa" is found inside "konan awa", since the search matches a part of the text.
    const QList<LocalRow> found = await(db.query(
        LocalTable::cacheMaintenances, LocalCondition::cacheMatches(u"repare"_qs, {}, u"awa"_qs)));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].value(u"id"_qs).toLongLong(), 4);
    RawFile raw(path());
    EXPECT_EQ(raw.one("PRAGMA user_version"), QString::number(SqliteLocalDb::kSchemaVersion));
    EXPECT_TRUE(log_.isEmpty()) << log_.join(u"").toStdString();
}

TEST_F(LocalDatabaseTest, AFailedUpgradeLeavesTheFileAsItWas) {
    {
        RawFile raw(path());
        writeVersionOneFile(raw);
        // A column the upgrade adds already exists: the step fails half-way.
        raw.exec("ALTER TABLE cache_maintenances ADD COLUMN written INTEGER");
    }
    {
        LocalDatabase db(path());
        EXPECT_FALSE(await(db.isAvailable()));
    }
    RawFile raw(path());
    // In SQLite, both table changes and user_version belong to the transaction, so a failed step
    // can be undone whole. The file keeps its old number and columns, ready for the upgrade to
    // start again from version 1.
    EXPECT_EQ(raw.one("PRAGMA user_version"), u"1");
    EXPECT_FALSE(raw.one("SELECT sql FROM sqlite_master WHERE name = 'cache_maintenances'")
                     .contains(u"statut"));
}

TEST_F(LocalDatabaseTest, TheCacheFiltersBindTheirValuesAndTreatWildcardsAsText) {
    LocalDatabase db(path());
    // Fills the filter columns directly, with names already in lower case, so the results depend
    // on the condition and not on how the columns are derived from JSON.
    const auto row = [](qint64 id, const char* statut, const char* priorite, const char* nom,
                        const char* recu) {
        LocalRow r = cached(id, u"{}"_qs, u"2025-03-07T09:05:31.250"_qs);
        r.insert(u"statut"_qs, QString::fromUtf8(statut));
        r.insert(u"priorite"_qs, QString::fromUtf8(priorite));
        r.insert(u"search_nom"_qs, QString::fromUtf8(nom));
        r.insert(u"search_recu"_qs, QString::fromUtf8(recu));
        return r;
    };
    EXPECT_EQ(await(db.insertAll(LocalTable::cacheMaintenances,
                                 {row(1, "repare", "haute", "koné 100%", "r-1"),
                                  row(2, "repare", "basse", "yao", "r_2"),
                                  row(3, "recu", "haute", "x'; drop table sync_queue; --", ""),
                                  row(4, "recu", "haute", "abc", "r-4")})),
              4);
    struct Case {
        const char* name;
        // An optional without a value means no filter on that field, which is why the first case
        // returns all four rows.
        std::optional<QString> statut, priorite, search;
        QList<qint64> ids;
    };
    // As a LIKE wildcard "%" would match all four rows; as text it is found only in "koné 100%".
    // "_" is in the receipt "r_2" and in the name holding "sync_queue", hence rows 2 and 3: the
    // search looks in both the name and the receipt.
    const Case cases[] = {
        {"nothing", {}, {}, {}, {1, 2, 3, 4}},
        {"status", u"repare"_qs, {}, {}, {1, 2}},
        {"status and priority", u"repare"_qs, u"haute"_qs, {}, {1}},
        {"percent is a character", {}, {}, u"%"_qs, {1}},
        {"underscore is a character", {}, {}, u"_"_qs, {2, 3}},
        {"receipt number", {}, {}, u"r-4"_qs, {4}},
        {"quote and dashes", {}, {}, u"'; drop"_qs, {3}},
        {"non-ascii", {}, {}, u"koné"_qs, {1}},
        {"no match", u"livre"_qs, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<LocalRow> rows = await(db.query(
            LocalTable::cacheMaintenances,
            LocalCondition::cacheMatches(c.statut, c.priorite, c.search), LocalOrder::idAscending));
        QList<qint64> ids;
        for (const LocalRow& r : rows) {
            ids.append(r.value(u"id"_qs).toLongLong());
        }
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(await(db.count(LocalTable::syncQueue)), 0);
}

TEST_F(LocalDatabaseTest, ABatchIsWrittenWholeOrNotAtAllAndLaterWritesComeFirst) {
    LocalDatabase db(path());
    // All rows share one stamp, so the date cannot order them and the order of writing has to
    // decide.
    const QString stamp = u"2025-03-07T09:05:31.250"_qs;
    EXPECT_EQ(await(db.insertAll(LocalTable::cacheMaintenances,
                                 {cached(1, u"{}"_qs, stamp), cached(2, u"{}"_qs, stamp),
                                  cached(3, u"{}"_qs, stamp)},
                                 LocalConflict::replace)),
              3);
    // Rewriting 1 puts it first among equal stamps.
    EXPECT_EQ(await(db.insertAll(LocalTable::cacheMaintenances, {cached(1, u"{}"_qs, stamp)},
                                 LocalConflict::replace)),
              1);
    const auto ids = [&db] {
        QList<qint64> out;
        for (const LocalRow& r :
             await(db.query(LocalTable::cacheMaintenances, {}, LocalOrder::latestWrittenFirst))) {
            out.append(r.value(u"id"_qs).toLongLong());
        }
        return out;
    };
    // The writes were 1, 2, 3 and then 1 again, so the latest first gives 1, 3, 2. Replacing a row
    // counts as a new write.
    EXPECT_EQ(ids(), (QList<qint64>{1, 3, 2}));
    // The second row breaks NOT NULL: the first is not kept either.
    LocalRow broken = cached(9, u"{}"_qs, stamp);
    broken.remove(u"json_data"_qs);
    EXPECT_EQ(await(db.insertAll(LocalTable::cacheMaintenances,
                                 {cached(8, u"{}"_qs, stamp), broken}, LocalConflict::replace)),
              0);
    EXPECT_EQ(ids(), (QList<qint64>{1, 3, 2}));
    // The mapping runs with the statement: rows it refuses are left out.
    const QList<qint64> odd = await(
        db.queryAs<qint64>(LocalTable::cacheMaintenances, {}, LocalOrder::latestWrittenFirst,
                           [](const LocalRow& r) -> std::optional<qint64> {
                               // The rows arrive as 1, 3, 2. The odd ids become 10 and 30, and 2
                               // is refused with nullopt, so the result is shorter than the table
                               // and keeps the query's order.
                               const qint64 id = r.value(u"id"_qs).toLongLong();
                               return id % 2 == 1 ? std::optional<qint64>(id * 10) : std::nullopt;
                           }));
    EXPECT_EQ(odd, (QList<qint64>{10, 30}));
}

TEST_F(LocalDatabaseTest, StatementsIssuedTogetherShareTheOneConnection) {
    LocalDatabase db(path());
    // Three calls are made before one of them is awaited. Consecutive ids and a count of 2 show
    // that they take effect in the order they were made.
    auto a = db.insert(LocalTable::syncQueue, queued(u"/a"_qs, u"POST"_qs));
    auto b = db.insert(LocalTable::syncQueue, queued(u"/b"_qs, u"POST"_qs));
    auto c = db.count(LocalTable::syncQueue);
    const qint64 idA = await(std::move(a));
    const qint64 idB = await(std::move(b));
    EXPECT_EQ(idB, idA + 1);
    EXPECT_EQ(await(std::move(c)), 2);
    EXPECT_TRUE(log_.isEmpty());
}

TEST(LocalDatabasePath, TheFileLivesInThePerUserDataFolderWhateverTheWorkingFolder) {
    const QString before = LocalDatabase::defaultFilePath();
    QTemporaryDir elsewhere;
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const QString after = LocalDatabase::defaultFilePath();
    // The working folder is put back before elsewhere is deleted, so the process is not left in a
    // folder that no longer exists.
    QDir::setCurrent(cwd);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(QFileInfo(before).isAbsolute());
    EXPECT_EQ(before, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                          u"/korvane_local.db"_qs);
}

TEST(LocalStamp, FormatsLocalTimeToTheMillisecondAndMicrosecondsOnlyWhenPresent) {
    // The time is built as local time and formatted as local time, so the expected texts do not
    // depend on the time zone of the machine.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::LocalTime);
    const qint64 base = at.toMSecsSinceEpoch() * 1000;
    struct Case {
        qint64 extraMicros;
        const char* expected;
    };
    // Added to a base that ends in .123000, 7 microseconds must be padded to "123007", and -1
    // borrows from the milliseconds to give "122999". With 0 the three extra digits are left out.
    const Case cases[] = {
        {0, "2024-03-05T14:07:09.123"},
        {456, "2024-03-05T14:07:09.123456"},
        {7, "2024-03-05T14:07:09.123007"},
        {-1, "2024-03-05T14:07:09.122999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalStamp::format(base + c.extraMicros), QString::fromLatin1(c.expected));
    }
    // Text order must follow time order, because updated_at is sorted as text. The stamp without
    // microseconds is the beginning of the next one, so it sorts first.
    EXPECT_LT(LocalStamp::format(base), LocalStamp::format(base + 1));
}

}  // namespace
