/*
 * Runs the real maintenance repository against a fake HTTP server with seeded jobs and a local
 * database, checking what each call answers, what it asked of the server and which rows it left.
 * Lists and details come from the server and are cached, and the cache answers when the server
 * cannot; writes go to the server, or to the sync queue when the device is offline. The tests
 * steer this through the fixture's shared state, by stopping the server, setting a reply or
 * switching connectivity, each before the call it is meant to affect.
 */
#include "maintenances_fixture.h"

#include <QJsonArray>

namespace {

using Query = QList<QPair<QString, QString>>;

class MaintenanceRepository_ : public MaintenancesFixture {
  protected:
    // The page size is fixed at 8, hence the per_page of 8 in the expected queries and the 8 rows
    // of a full page.
    Result<PaginatedMaintenances> list(MaintenanceRepositoryImpl& repo, int page = 1,
                                       std::optional<QString> statut = {},
                                       std::optional<QString> priorite = {},
                                       std::optional<QString> search = {}) {
        return await(repo.getMaintenances(page, 8, statut, priorite, search));
    }
    // Rows are counted in the database itself, so the checks see what was stored and not what the
    // repository reports.
    int cached() { return await(database_->count(LocalTable::cacheMaintenances)); }
    int queued() { return await(database_->count(LocalTable::syncQueue)); }
};

TEST_F(MaintenanceRepository_, APageFromTheServerIsReadWithItsQuirksAndCached) {
    auto repo = repository();
    const Result<PaginatedMaintenances> first = list(*repo);
    ASSERT_TRUE(first) << first.error().message().toStdString();
    EXPECT_FALSE(first->fromCache);
    EXPECT_EQ(first->total, 14);
    EXPECT_EQ(first->page, 1);
    ASSERT_EQ(first->data.size(), 8);
    // Filters that are not given are left out of the query and not sent empty. The list is
    // compared whole and in order, so an extra parameter would fail.
    EXPECT_EQ(server_->requests().last().query,
              (Query{{u"page"_qs, u"1"_qs}, {u"per_page"_qs, u"8"_qs}}));
    // Receipt numbers come under either spelling, some costs and prices as text.
    for (const Maintenance& m : first->data) {
        SCOPED_TRACE(m.id.value_or(0));
        // The id is padded to four digits: job 3 must read REC-2026-0003.
        EXPECT_EQ(m.numeroRecu, QStringLiteral("REC-2026-%1").arg(*m.id, 4, 10, QLatin1Char('0')));
        // The expected cost is read from the server's own table, not from the reply, so a cost
        // sent as text has to come out as the same number.
        const QJsonObject row = *world_->table(u"maintenances"_qs).find(*m.id);
        EXPECT_EQ(m.cout, row.value(u"cout"_qs).toDouble());
        if (!m.pieces.isEmpty()) {
            // In the seeded jobs the parts come to half the cost: 500 for a job at 1000.
            EXPECT_EQ(m.totalPiecesCost(), row.value(u"cout"_qs).toDouble() / 2);
        }
        EXPECT_FALSE(m.technicienFullName().isEmpty());
    }
    EXPECT_EQ(cached(), 8);

    const Result<PaginatedMaintenances> filtered =
        list(*repo, 1, u"repare"_qs, std::nullopt, u"koné"_qs);
    ASSERT_TRUE(filtered);
    EXPECT_EQ(server_->requests().last().query, (Query{{u"page"_qs, u"1"_qs},
                                                       {u"per_page"_qs, u"8"_qs},
                                                       {u"statut"_qs, u"repare"_qs},
                                                       {u"search"_qs, u"koné"_qs}}));
    ASSERT_EQ(filtered->data.size(), 1);
    EXPECT_EQ(filtered->data[0].deposantNom, u"Koné Aminata");
}

TEST_F(MaintenanceRepository_, WhenTheServerGoesAwayTheListAndDetailComeBackFromTheCache) {
    auto repo = repository();
    // Both pages are read while the server is up so that the cache holds all 14 jobs, 8 from the
    // first and 6 from the second.
    ASSERT_TRUE(list(*repo, 1));
    ASSERT_TRUE(list(*repo, 2));
    const Result<MaintenanceRead> opened = await(repo->getMaintenanceById(2));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->fromCache);
    // Makes sure that the comparison with the cached job further down covers its parts as well.
    ASSERT_FALSE(opened->maintenance.pieces.isEmpty());

    stopServer();

    const Result<PaginatedMaintenances> offline = list(*repo, 2);
    ASSERT_TRUE(offline) << offline.error().message().toStdString();
    EXPECT_TRUE(offline->fromCache);
    // The cache is not paged: page 2 was asked for, yet all 14 rows come back as page 1.
    EXPECT_EQ(offline->page, 1);
    EXPECT_EQ(offline->total, 14);
    EXPECT_EQ(offline->data.size(), 14);
    // The job opened last was written last.
    EXPECT_EQ(offline->data.first().id, 2);

    const Result<PaginatedMaintenances> repaired = list(*repo, 1, u"repare"_qs);
    ASSERT_TRUE(repaired);
    for (const Maintenance& m : repaired->data) {
        EXPECT_EQ(m.statut, MaintenanceStatus::repare);
    }
    // From the cache, the total is the number of rows that match the filter, not the 14 the server
    // had announced.
    EXPECT_EQ(repaired->total, repaired->data.size());

    const Result<MaintenanceRead> detail = await(repo->getMaintenanceById(2));
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->fromCache);
    EXPECT_EQ(detail->maintenance, opened->maintenance);

    // No cached row matches both filters. The answer is then the network failure that led to the
    // cache, not an empty page, so a caller can tell "nothing to show" from "no such jobs".
    const Result<PaginatedMaintenances> none = list(*repo, 1, u"livre"_qs, u"urgente"_qs);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().code(), FailureCode::network);
    EXPECT_EQ(none.error().message(), u"Pas de connexion internet");
    const Result<MaintenanceRead> unknown = await(repo->getMaintenanceById(999));
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().code(), FailureCode::network);
}

TEST_F(MaintenanceRepository_, AnErrorStatusFallsBackToTheCacheOrFailsUnknown) {
    auto repo = repository();
    server_->on("GET", u"/maintenances"_qs, FakeReply::failure(500, u"Erreur interne"_qs));
    // The cache is still empty, so there is nothing to fall back on. The failure is unknown with
    // an empty message: the server's text is not passed on, and the log names the operation that
    // failed.
    const Result<PaginatedMaintenances> empty = list(*repo);
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().code(), FailureCode::unknown);
    EXPECT_TRUE(empty.error().message().isEmpty());
    EXPECT_TRUE(
        log_.tagged(u"MAINTENANCES"_qs).join(u"|").contains(u"Chargement des maintenances"));

    // The row is put straight into the cache, because no list has succeeded in this test to fill
    // it.
    ASSERT_TRUE(await(local()->cacheMaintenances({MaintenanceLocalDataSource::entryOf(
        JsonDocument::parse(R"({"id": 9, "statut": "recu"})").root())})));
    // The server still answers 500. Page 3 is asked for, and the single cached row is returned
    // whatever the page.
    const Result<PaginatedMaintenances> cachedPage = list(*repo, 3);
    ASSERT_TRUE(cachedPage);
    EXPECT_TRUE(cachedPage->fromCache);
    EXPECT_EQ(idsOf(cachedPage->data), QList<int>{9});
}

TEST_F(MaintenanceRepository_, RefusalsCarryTheServersMessageOrNotFound) {
    auto repo = repository();
    struct Case {
        const char* name;
        QJsonObject body;
        const char* message;
        bool warned;
    };
    // A message is passed on as text whatever it holds: a blank stays a blank and the number 42
    // becomes "42". Without a message the answer's text is empty and a warning is logged. In the
    // last case success is the text "true", not the boolean, so the reply is refused in spite of
    // its data.
    const Case cases[] = {
        {"message", {{"success", false}, {"message", "Accès refusé"}}, "Accès refusé", false},
        {"a single blank", {{"success", false}, {"message", " "}}, " ", false},
        {"a number", {{"success", false}, {"message", 42}}, "42", false},
        {"none", {{"success", false}}, "", true},
        {"success as text", {{"success", "true"}, {"data", QJsonArray()}}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->enqueue("GET", u"/maintenances"_qs, FakeReply::json(200, c.body));
        // The log keeps growing from case to case, so only the difference across this call tells
        // whether it warned.
        const qsizetype before = log_.tagged(u"MAINTENANCES"_qs).size();
        const Result<PaginatedMaintenances> answer = list(*repo);
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().code(), FailureCode::server);
        EXPECT_EQ(answer.error().message(), QString::fromUtf8(c.message));
        EXPECT_EQ(log_.tagged(u"MAINTENANCES"_qs).size() > before, c.warned);
    }
    server_->enqueue("GET", u"/maintenances/3"_qs,
                     FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Non"}}));
    const Result<MaintenanceRead> detail = await(repo->getMaintenanceById(3));
    ASSERT_FALSE(detail);
    // For a single job the same kind of refusal is read as not found, and the server's "Non" is
    // dropped.
    EXPECT_EQ(detail.error().code(), FailureCode::notFound);
    EXPECT_TRUE(detail.error().message().isEmpty());
}

TEST_F(MaintenanceRepository_, WritesOnTheServerKeepTheCacheInStep) {
    auto repo = repository();
    const Result<Maintenance> created =
        await(repo->createMaintenance(QJsonObject{{"deposant_nom", "Brou Élodie"},
                                                  {"description_panne", "Écran noir"},
                                                  {"priorite", "haute"}}));
    ASSERT_TRUE(created) << created.error().message().toStdString();
    EXPECT_EQ(created->statut, MaintenanceStatus::recu);
    EXPECT_EQ(created->priorite, MaintenancePriority::haute);
    EXPECT_TRUE(created->numeroRecu);
    EXPECT_EQ(cached(), 0);  // a creation is not cached

    const int id = *created->id;
    const Result<Maintenance> updated =
        await(repo->updateMaintenance(id, QJsonObject{{"statut", "repare"}, {"cout", 1500.5}}));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->statut, MaintenanceStatus::repare);
    // The update stores the row that the creation did not, so the count goes from 0 to 1.
    EXPECT_EQ(cached(), 1);

    const Result<QString> receipt = await(repo->generateReceipt(id));
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(receipt->endsWith(u".pdf"));
    const Result<QByteArray> bytes = await(repo->downloadReceipt(id));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("%PDF"));

    ASSERT_TRUE(await(repo->deleteMaintenance(id)));
    // The delete removes the job on both sides: the cached row here and the server's row below.
    EXPECT_EQ(cached(), 0);
    EXPECT_FALSE(world_->table(u"maintenances"_qs).find(id));

    // A 200 with no bytes is not a receipt. It has to come back as a failure, or the caller would
    // be handed an empty document.
    server_->on("GET", u"/maintenances/:id/receipt"_qs, FakeReply::raw(200, {}, "application/pdf"));
    const Result<QByteArray> empty = await(repo->downloadReceipt(1));
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().code(), FailureCode::unknown);
    server_->on("PUT", u"/maintenances/:id"_qs, FakeReply::failure(422, u"Données invalides"_qs));
    const Result<Maintenance> refused = await(repo->updateMaintenance(1, {}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code(), FailureCode::unknown);
}

// A write the server refuses field by field stays an unexpected outcome, with the server's
// messages by field for the form to show; an unknown status is refused under "statut".
TEST_F(MaintenanceRepository_, ARefusedWriteCarriesTheServersFieldMessages) {
    auto repo = repository();
    // Three fields are wrong at once: a blank name, which counts as missing, no description and an
    // unknown priority. Each must get its message under its own key.
    const Result<Maintenance> created =
        await(repo->createMaintenance(QJsonObject{{"deposant_nom", " "}, {"priorite", "vite"}}));
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().code(), FailureCode::unknown);
    const FieldErrors fields = created.error().fieldErrors();
    EXPECT_EQ(fields.value(u"deposant_nom"_qs), QStringList{u"Ce champ est obligatoire."_qs});
    EXPECT_EQ(fields.value(u"description_panne"_qs), QStringList{u"Ce champ est obligatoire."_qs});
    EXPECT_EQ(fields.value(u"priorite"_qs),
              QStringList{u"La valeur sélectionnée est invalide."_qs});

    const Result<Maintenance> updated = await(repo->updateMaintenance(1, {{"statut", "perdu"}}));
    ASSERT_FALSE(updated);
    // The keys are compared as a whole, so no field other than statut may carry a message.
    EXPECT_EQ(updated.error().fieldErrors().keys(), QStringList{u"statut"_qs});
}

TEST_F(MaintenanceRepository_, AWriteWithoutConnectionIsQueuedOnlyWhenARowIsWritten) {
    auto repo = repository();
    // Read while the server is up, for two reasons: it gives the id of an existing job, and it
    // caches the 8 rows that the last checks of this test expect.
    const Result<PaginatedMaintenances> seen = list(*repo);
    ASSERT_TRUE(seen);
    const int id = *seen->data.first().id;
    const QString path = u"/maintenances/"_qs + QString::number(id);
    stopServer();
    const QJsonObject body{{"deposant_nom", "Brou"}, {"description_panne", "Écran"}};

    // The device says it is online: nothing is queued, and the caller is told the write failed.
    const Result<Maintenance> lost = await(repo->createMaintenance(body));
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.error().code(), FailureCode::network);
    EXPECT_EQ(queued(), 0);

    // The server was already stopped for the creation that failed above. This switch is the only
    // difference, and it turns a network failure into a queued write.
    connectivity_->setOnline(false);
    struct Case {
        const char* name;
        // Create and update answer a job while delete answers nothing, so each is reduced to a
        // Result<void> that keeps its error and can share the checks below.
        std::function<Result<void>()> write;
        const char* method;
        // Null stands for the path of the job used in this test, which is known only at run time.
        const char* endpoint;
    };
    const Case cases[] = {
        {"create",
         [&] {
             const Result<Maintenance> r = await(repo->createMaintenance(body));
             return r ? Result<void>() : Result<void>(fail(r.error()));
         },
         "POST", "/maintenances"},
        {"update",
         [&] {
             const Result<Maintenance> r =
                 await(repo->updateMaintenance(id, {{"statut", "livre"}}));
             return r ? Result<void>() : Result<void>(fail(r.error()));
         },
         "PUT", nullptr},
        {"delete", [&] { return await(repo->deleteMaintenance(id)); }, "DELETE", nullptr},
    };
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<void> answer = c.write();
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().code(), FailureCode::offlineQueued);
        EXPECT_EQ(answer.error().message(),
                  u"Opération mise en file d'attente pour synchronisation");
        // Each write adds exactly one row, so the count must go 1, 2, 3.
        EXPECT_EQ(queued(), ++rows);
        // With ids ascending, the last row is the one this write has just queued.
        const QList<LocalRow> last =
            await(database_->query(LocalTable::syncQueue, {}, LocalOrder::idAscending));
        EXPECT_EQ(last.last().value(u"method"_qs).toString(), QLatin1String(c.method));
        EXPECT_EQ(last.last().value(u"endpoint"_qs).toString(),
                  c.endpoint ? QString::fromLatin1(c.endpoint) : path);
    }
    // The deleted job stays listed from the cache until the queue is replayed.
    const Result<PaginatedMaintenances> offline = list(*repo);
    ASSERT_TRUE(offline);
    EXPECT_TRUE(idsOf(offline->data).contains(id));
    // The same 8 rows as at the start: the queued creation added none and the queued delete
    // removed none.
    EXPECT_EQ(offline->total, 8);
}

TEST_F(MaintenanceRepository_, AFailedCacheWriteStillAnswersTheServersPage) {
    // A plain file is placed where the database path needs a folder. Nothing can be created below
    // it, so the cache cannot be written.
    QFile blocker(dir_.filePath(u"blocked"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaced before repository() is called, so that the repository is built on the database that
    // cannot open.
    database_ = std::make_shared<LocalDatabase>(blocker.fileName() + u"/sub/local.db"_qs);
    auto repo = repository();
    const Result<PaginatedMaintenances> page = list(*repo);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->fromCache);
    EXPECT_EQ(page->data.size(), 8);
    EXPECT_TRUE(log_.tagged(u"MAINTENANCES"_qs)
                    .contains(u"Chargement des maintenances : écriture du cache local impossible"));
}

}  // namespace
