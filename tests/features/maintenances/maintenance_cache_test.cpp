/*
 * Checks the local cache of maintenance jobs on a real database: what a job keeps when written and
 * read back, in which order jobs return, how offline filters match, and what happens when the
 * database cannot be opened. Jobs start as server JSON, pass through entry() into a cache write
 * and come back as Maintenance values. The fixture's clock stamps the rows, so a test moves it to
 * make one write later than another.
 */
#include "core/json/json_document.h"
#include "maintenances_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The object is turned into text and parsed again, so the cache receives what a server reply would
// give it and not a Qt object built by hand.
MaintenanceLocalDataSource::Entry entry(const QJsonObject& job) {
    const QByteArray text = QJsonDocument(job).toJson();
    return MaintenanceLocalDataSource::entryOf(JsonDocument::parse(text).root());
}

class MaintenanceCache : public MaintenancesFixture {};

TEST_F(MaintenanceCache, KeepsTheServersObjectWithItsPartsAndNamesAndTheNewestWriteFirst) {
    auto cache = local();
    QJsonObject full = maintenanceJson(4, u"repare"_qs);
    full.insert(u"pieces"_qs,
                QJsonArray{QJsonObject{
                    {"libelle", "Clavier"}, {"quantite", 2}, {"prix_unitaire", "5000"}}});
    full.insert(u"technicien_nom"_qs, u"Yao"_qs);
    full.insert(u"marque"_qs, u"HP"_qs);
    full.insert(u"numero_reçu"_qs, u"REC-4"_qs);
    // The cost and the part's price are texts here, while the quantity is a number. Both texts
    // must read back as amounts: 15000.0 below, and 5000 within the parts' total.
    full.insert(u"cout"_qs, u"15000"_qs);

    // A page is written in one go; its last job reads back first.
    EXPECT_TRUE(await(cache->cacheMaintenances(
        {entry(maintenanceJson(1)), entry(maintenanceJson(2)), entry(full)})));
    // The three rows are written at the same clock time, so the stamp alone cannot order them; the
    // later place in the page wins, which turns 1, 2, 4 into 4, 2, 1.
    EXPECT_EQ(idsOf(await(cache->getCachedMaintenances())), (QList<int>{4, 2, 1}));

    const std::optional<Maintenance> four = await(cache->getCachedMaintenance(4));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->statut, MaintenanceStatus::repare);
    EXPECT_EQ(four->cout, 15000.0);
    EXPECT_EQ(four->numeroRecu, u"REC-4"_qs);
    // Two keyboards at 5000 make 10000. The job's own cost of 15000 has no part in it.
    EXPECT_EQ(four->totalPiecesCost(), 10000.0);
    EXPECT_EQ(four->technicienFullName(), u"Yao");
    EXPECT_EQ(four->equipementLabel(), u"HP");

    // Writing 1 again replaces its row (stamped anew) and puts it first; later stamps win.
    clock_->advance(std::chrono::milliseconds(5));
    EXPECT_TRUE(await(cache->cacheMaintenance(entry(maintenanceJson(1, u"livre"_qs)))));
    const QList<Maintenance> jobs = await(cache->getCachedMaintenances());
    EXPECT_EQ(idsOf(jobs), (QList<int>{1, 4, 2}));
    EXPECT_EQ(jobs[0].statut, MaintenanceStatus::livre);
    const QList<LocalRow> row =
        await(database_->query(LocalTable::cacheMaintenances, LocalCondition::idEquals(1)));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].value(u"updated_at"_qs).toString(), u"2026-03-02T10:00:00.005");

    // A job without id gets a row of its own and reads back without one.
    QJsonObject anonymous = maintenanceJson(0);
    // The key is removed altogether, so the job has no id rather than the id 0.
    anonymous.remove(u"id"_qs);
    EXPECT_TRUE(await(cache->cacheMaintenance(entry(anonymous))));
    // Jobs 1, 2 and 4 have a row each, as rewriting 1 added none; the job without id makes four.
    EXPECT_EQ(await(database_->count(LocalTable::cacheMaintenances)), 4);
    EXPECT_EQ(await(cache->getCachedMaintenances()).first().id, std::nullopt);

    // An unknown id reads as nothing, and deleting it changes nothing. Only the deletion of 2
    // counts, which takes the rows from four to three.
    EXPECT_FALSE(await(cache->getCachedMaintenance(99)));
    await(cache->deleteCachedMaintenance(99));
    await(cache->deleteCachedMaintenance(2));
    EXPECT_EQ(await(database_->count(LocalTable::cacheMaintenances)), 3);
}

TEST_F(MaintenanceCache, OfflineFiltersMatchStatusPriorityAndNameOrReceiptOnly) {
    auto cache = local();
    QJsonObject urgent = maintenanceJson(3, u"repare"_qs, u"Yao Koffi"_qs);
    urgent.insert(u"priorite"_qs, u"urgente"_qs);
    // This job has the accented word in its description and capitals with an accent in its name.
    // The first must not be found by a name search; the second must be found by small letters,
    // which needs case folding beyond ASCII.
    QJsonObject accented = maintenanceJson(5, u"recu"_qs, u"ÉLODIE Brou"_qs);
    accented.insert(u"description_panne"_qs, u"koné"_qs);
    EXPECT_TRUE(await(cache->cacheMaintenances({entry(maintenanceJson(1, u"repare"_qs)),
                                                entry(maintenanceJson(2, u"livre"_qs, u"N'Da"_qs)),
                                                entry(urgent), entry(accented)})));
    struct Case {
        const char* name;
        MaintenanceLocalDataSource::Filters filters;
        QList<int> ids;
    };
    // The filters are status, priority and search, in that order. Ids are expected newest first,
    // so an unfiltered read gives 5, 3, 2, 1. A search of blanks alone filters nothing, but a
    // blank before a word is part of what is sought: it matches inside a full name and not at its
    // start. A percent sign finds nothing, where an SQL pattern would have matched every row.
    const Case cases[] = {
        {"none", {}, {5, 3, 2, 1}},
        {"empty texts are no filter", {u""_qs, u""_qs, u""_qs}, {5, 3, 2, 1}},
        {"status exactly", {u"repare"_qs, {}, {}}, {3, 1}},
        {"status in capitals", {u"REPARE"_qs, {}, {}}, {}},
        {"priority", {{}, u"urgente"_qs, {}}, {3}},
        {"name whatever the case", {{}, {}, u"KONÉ"_qs}, {1}},
        {"accented capitals", {{}, {}, u"élodie"_qs}, {5}},
        {"receipt number", {{}, {}, u"rec-2"_qs}, {2}},
        {"not the description", {{}, {}, u"écran"_qs}, {}},
        {"blanks only", {{}, {}, u"   "_qs}, {5, 3, 2, 1}},
        {"a leading blank counts", {{}, {}, u" koffi"_qs}, {3}},
        {"a leading blank that no name has", {{}, {}, u" yao"_qs}, {}},
        {"quote", {{}, {}, u"n'da"_qs}, {2}},
        {"wildcards are characters", {{}, {}, u"%"_qs}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(await(cache->getCachedMaintenances(c.filters))), c.ids);
    }
}

TEST_F(MaintenanceCache, AnUnavailableDatabaseReadsEmptyAndWritesNothing) {
    // A plain file stands where the database path needs a folder, so the database cannot be
    // created below it, whatever rights the test runs with.
    QFile blocker(dir_.filePath(u"blocked"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The database is replaced before local() is called, so that the cache is built on the one
    // that cannot open. Writes then answer false and reads come back empty, without an exception.
    database_ = std::make_shared<LocalDatabase>(blocker.fileName() + u"/sub/local.db"_qs);
    auto cache = local();
    EXPECT_FALSE(await(cache->cacheMaintenance(entry(maintenanceJson(1)))));
    EXPECT_TRUE(await(cache->getCachedMaintenances()).isEmpty());
    EXPECT_FALSE(await(cache->getCachedMaintenance(1)));
}

}  // namespace
