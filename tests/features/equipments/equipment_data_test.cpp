/*
 * Pins how equipment data is read from JSON, judged against a clock and exchanged with the server.
 * JSON text becomes a model, and toEntity() turns that model into an Equipment with the current
 * time passed in, so nothing depends on the day the tests run. The repository tests script the
 * fixture's fake server, await the call, then look at the recorded requests, the failure code and
 * message, the log lines or the number of queued writes. Replies set with on() serve repeated
 * requests, while enqueued ones are used up in order.
 */
#include "core/json/json_document.h"
#include "equipments_fixture.h"
#include "features/equipments/data/equipment_model.h"
#include "support/coro.h"

namespace {

JsonValue parse(const char* text) {
    return JsonDocument::parse(text).root();
}

// A fixed local time. It is the reference for the warranty cases and also the date that toEntity()
// puts in place of an unreadable movement date.
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 0));

// Expiry compares instants, while the day count drops the fraction toward zero. The two can
// therefore disagree: an end 23 hours ago gives 0 days left and is expired all the same.
TEST(EquipmentWarranty, FollowsTheEndDateInWholeDaysTowardZero) {
    using std::chrono::hours;
    const QDateTime midnight(QDate(2026, 3, 2), QTime(0, 0));
    struct Case {
        const char* name;
        std::optional<QDateTime> end;
        QDateTime now;
        WarrantyStatus status;
        std::optional<qint64> days;
        bool expired;
        // Follows the day count alone, from 0 to 30, so it is also true for a warranty that ended
        // less than a day ago. The status tests expiry first and says expired in that case.
        bool soon;
    };
    // The edges matter here. An end equal to now is not yet expired, since it must lie strictly in
    // the past. 30 days and 23 hours count as 30 and still expire soon, while 31 days are valid.
    const Case cases[] = {
        {"ends at midnight today, checked one second later", midnight, midnight.addSecs(1),
         WarrantyStatus::expired, 0, true, true},
        {"ends at the very moment", kNow, kNow, WarrantyStatus::expiringSoon, 0, false, true},
        {"30 days and 23 hours ahead", kNow.addDays(30).addSecs(23 * 3600), kNow,
         WarrantyStatus::expiringSoon, 30, false, true},
        {"31 days ahead", kNow.addDays(31), kNow, WarrantyStatus::valid, 31, false, false},
        {"5 hours ahead", kNow.addSecs(5 * 3600), kNow, WarrantyStatus::expiringSoon, 0, false,
         true},
        {"23 hours ago counts 0 days but is over", kNow.addSecs(-23 * 3600), kNow,
         WarrantyStatus::expired, 0, true, true},
        {"ten days ago", kNow.addDays(-10), kNow, WarrantyStatus::expired, -10, true, false},
        {"no end date", std::nullopt, kNow, WarrantyStatus::unknown, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equipment e;
        e.garantieFin = c.end;
        EXPECT_EQ(e.warrantyStatus(c.now), c.status);
        EXPECT_EQ(e.joursGarantieRestants(c.now), c.days);
        EXPECT_EQ(e.isGarantieExpiree(c.now), c.expired);
        EXPECT_EQ(e.isGarantieExpirantSous30Jours(c.now), c.soon);
    }
}

TEST(EquipmentStatusText, ReadsOnlyExactWireTexts) {
    // Matching is exact in case and in the underscore. A text that matches no state, the empty one
    // included, reads as bon instead of failing, so a misspelt state is not reported.
    const QList<std::pair<QString, EquipmentStatus>> cases = {
        {"hors_service", EquipmentStatus::horsService}, {"neuf", EquipmentStatus::neuf},
        {"mauvais", EquipmentStatus::mauvais},          {"Mauvais", EquipmentStatus::bon},
        {"HORS_SERVICE", EquipmentStatus::bon},         {"", EquipmentStatus::bon},
        {"hors service", EquipmentStatus::bon}};
    for (const auto& [text, status] : cases) {
        EXPECT_EQ(equipmentStatuses.fromWire(text), status) << text.toStdString();
    }
    EXPECT_EQ(equipmentStatuses.wire(EquipmentStatus::horsService), "hors_service");
    // These names carry the enumerator's own spelling and differ from the wire text: horsService
    // here, hors_service in JSON.
    EXPECT_EQ(equipmentStatusName(EquipmentStatus::horsService), "EquipmentStatus.horsService");
    EXPECT_EQ(warrantyStatusName(WarrantyStatus::expiringSoon), "WarrantyStatus.expiringSoon");
}

TEST(EquipmentModelFromJson, NumbersAreLenientAndFlagsStrict) {
    struct Case {
        const char* json;
        int categorieId;
        std::optional<int> fournisseurId;
        std::optional<double> valeur;
        bool actif;
    };
    // Numbers may arrive as text, even with spaces around them. An unreadable category becomes 0
    // because that field is not optional, while supplier and value become empty; "3.5" is no
    // integer and so gives no supplier. The active flag takes just true or 1 as yes: the texts "1"
    // and "true" read as false, yet a missing flag reads as true.
    const Case cases[] = {
        {R"({"categorie_id": "12", "fournisseur_id": 3, "valeur_achat": 150000})", 12, 3, 150000,
         true},
        {R"({"categorie_id": "x", "fournisseur_id": "3.5", "valeur_achat": " 1234.5 ",
             "est_actif": 1})",
         0, std::nullopt, 1234.5, true},
        {R"({"fournisseur_id": "7", "valeur_achat": "abc", "est_actif": 0})", 0, 7, std::nullopt,
         false},
        {R"({"valeur_achat": 0, "est_actif": false})", 0, std::nullopt, 0.0, false},
        {R"({"valeur_achat": null, "est_actif": "1"})", 0, std::nullopt, std::nullopt, false},
        {R"({"est_actif": "true"})", 0, std::nullopt, std::nullopt, false},
        {R"({"est_actif": true, "fournisseur_id": null})", 0, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<EquipmentModel> model = EquipmentModel::fromJson(parse(c.json));
        ASSERT_TRUE(model);
        const Equipment e = model->toEntity(kNow);
        EXPECT_EQ(e.categorieId, c.categorieId);
        EXPECT_EQ(e.fournisseurId, c.fournisseurId);
        // A value of 0 stays 0.0 and must not be confused with an absent one, which is nullopt.
        EXPECT_EQ(e.valeurAchat, c.valeur);
        EXPECT_EQ(e.estActif, c.actif);
        // None of the cases has a state or an inventory number, so these two are the defaults for
        // missing keys.
        EXPECT_EQ(e.etat, EquipmentStatus::bon);
        EXPECT_EQ(e.numeroInventaire, QString());
    }
}

// Unlike numbers, text keys are strict: a value of another type makes fromJson() return nothing
// for the whole record. The last case shows that one bad movement inside the list is enough.
TEST(EquipmentModelFromJson, TextKeysHoldingOtherValuesAreMalformed) {
    for (const char* json : {R"({"marque": 12})", R"({"etat": ["bon"]})", R"({"photo_url": 3})",
                             R"({"mouvements": [{"type": 1}]})"}) {
        EXPECT_FALSE(EquipmentModel::fromJson(parse(json))) << json;
    }
}

TEST(EquipmentModelFromJson, DatesAndMovements) {
    const std::optional<EquipmentModel> model = EquipmentModel::fromJson(parse(
        R"({"date_acquisition": "2024-03-07", "garantie_fin": "2027-03-07 14:30:00",
            "etat": "hors_service", "categorie_icone": "laptop", "fournisseur_telephone": "01",
            "mouvements": [{"type": "transfert", "date_mouvement": "pas une date"},
                           {"type": "retour", "date_mouvement": "2025-01-02T10:00:00.123Z",
                            "equipement_id": "9"}]})"));
    ASSERT_TRUE(model);
    const Equipment e = model->toEntity(kNow);
    EXPECT_EQ(e.etat, EquipmentStatus::horsService);
    // A date without a time means local midnight. A space between date and time is accepted too,
    // as the warranty end shows.
    EXPECT_EQ(e.dateAcquisition, QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    EXPECT_EQ(e.garantieFin, QDateTime(QDate(2027, 3, 7), QTime(14, 30)));
    ASSERT_EQ(e.mouvements.size(), 2);
    // The text is no date, so the movement gets the time given to toEntity() and stays in the
    // list.
    EXPECT_EQ(e.mouvements[0].dateMouvement, kNow);
    // A trailing Z makes the time UTC, and the milliseconds are kept.
    EXPECT_EQ(e.mouvements[1].dateMouvement,
              QDateTime(QDate(2025, 1, 2), QTime(10, 0, 0, 123), Qt::UTC));
    EXPECT_EQ(e.mouvements[1].equipementId, 9);

    // The supplier's contact details take no part in equality.
    Equipment other = e;
    other.fournisseurTelephone = QStringLiteral("02");
    other.fournisseurEmail = QStringLiteral("x@y.ci");
    EXPECT_EQ(other, e);
    // Movements do count in equality, down to their reason, so one changed text inside the list
    // makes two equipments differ.
    other.mouvements[0].motif = QStringLiteral("Panne");
    EXPECT_NE(other, e);

    const QJsonObject json = model->toJson();
    // QJsonObject sorts its keys, hence the alphabetical list. Movements, supplier details and the
    // category icon were read above but are not written back, while brand, model and inventory
    // number are written although the input had none.
    EXPECT_EQ(json.keys(), (QStringList{"categorie_id", "date_acquisition", "est_actif", "etat",
                                        "garantie_fin", "marque", "modele", "numero_inventaire"}));
}

TEST(EquipmentCategoryModel, ReadsTheLookupIntegerRule) {
    struct Case {
        const char* json;
        int id;
        bool actif;
    };
    // The flag rule is the same as for equipments when a value is present, but a missing flag
    // reads as false here, as the last case shows, where an equipment would be active. An
    // unreadable or missing id is 0, and 4.0 is accepted as 4.
    const Case cases[] = {{R"({"id": "12", "actif": "1"})", 12, false},
                          {R"({"id": "x", "actif": 1})", 0, true},
                          {R"({"actif": true})", 0, true},
                          {R"({"id": 4.0})", 4, false}};
    for (const Case& c : cases) {
        const std::optional<EquipmentCategoryModel> m =
            EquipmentCategoryModel::fromJson(parse(c.json));
        ASSERT_TRUE(m) << c.json;
        EXPECT_EQ(m->id, c.id) << c.json;
        EXPECT_EQ(m->actif, c.actif) << c.json;
    }
}

using EquipmentRepositoryTest = EquipmentsFixture;

TEST_F(EquipmentRepositoryTest, ListAsksEightAPageWithOnlyTheFiltersSet) {
    // Page 2 of 17 items at 8 a page starts with the ninth, so the fake rows are numbered from 9.
    server_.on("GET", "/equipements", FakeReply::page(equipmentList(9, 8), 17, 2, 8));
    auto repo = repository();
    const auto page = await(repo->getEquipments({}, 2));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->items.size(), 8);
    EXPECT_EQ(page->total, 17);
    EXPECT_EQ(page->page, 2);
    EXPECT_EQ(page->items[0].nomComplet(), "HP ProBook 9");

    const auto filtered = await(repo->getEquipments(
        {QStringLiteral("3"), QStringLiteral("hors_service"), QStringLiteral("C++ a&b")}, 1));
    // The second call gets the same scripted page again, so its content proves nothing about
    // filtering; what counts is the query it sent.
    ASSERT_TRUE(filtered);
    const auto requests = server_.requestsTo("GET", "/equipements");
    ASSERT_EQ(requests.size(), 2);
    using Q = QList<QPair<QString, QString>>;
    EXPECT_EQ(requests[0].query, (Q{{"page", "2"}, {"per_page", "8"}}));
    // Unset filters leave no key at all, as the first request shows. The plus signs and the
    // ampersand must reach the server as text, not as spaces or a separator.
    EXPECT_EQ(requests[1].query, (Q{{"page", "1"},
                                    {"per_page", "8"},
                                    {"categorie_id", "3"},
                                    {"etat", "hors_service"},
                                    {"search", "C++ a&b"}}));
}

// A refusal, which is a 200 with success false, is told apart from an answer that cannot be used.
// The first gives the server code and passes on the message if there is one. A malformed page or
// an error status gives unknown with an empty message, and the details go to the log.
TEST_F(EquipmentRepositoryTest, AnswersThatAreNotAPageBecomeFailures) {
    struct Case {
        const char* name;
        FakeReply reply;
        FailureCode code;
        QString message;
        // The expected start of the last log line; empty means that nothing may be logged.
        QString logged;
    };
    const Case cases[] = {
        {"refused with a message",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Accès refusé"}}),
         FailureCode::server, "Accès refusé", QString()},
        {"refused without a message", FakeReply::json(200, QJsonObject{{"success", false}}),
         FailureCode::server, QString(),
         "Chargement des équipements : réponse serveur sans message"},
        {"a page without pagination",
         FakeReply::json(200, QJsonObject{{"success", true}, {"data", equipmentList(1, 2)}}),
         FailureCode::unknown, QString(), "Chargement des équipements"},
        {"a text where a name is expected",
         FakeReply::page(QJsonArray{QJsonObject{{"id", 1}, {"marque", 5}}}, 1, 1, 8),
         FailureCode::unknown, QString(), "Chargement des équipements"},
        {"an error status", FakeReply::failure(500, "Erreur interne"), FailureCode::unknown,
         QString(), "Chargement des équipements"},
    };
    auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.enqueue("GET", "/equipements", c.reply);
        // The log grows over the cases, which share one repository, so each case compares against
        // the count taken just before its own call.
        const qsizetype before = log_.tagged(QStringLiteral("EQUIPMENTS")).size();
        const auto page = await(repo->getEquipments({}, 1));
        ASSERT_FALSE(page);
        EXPECT_EQ(page.error().code(), c.code);
        EXPECT_EQ(page.error().message(), c.message);
        const QStringList lines = log_.tagged(QStringLiteral("EQUIPMENTS"));
        if (c.logged.isEmpty()) {
            EXPECT_EQ(lines.size(), before);
        } else {
            ASSERT_GT(lines.size(), before);
            EXPECT_TRUE(lines.last().startsWith(c.logged)) << lines.last().toStdString();
        }
    }
}

// A deletion fails here when a 2xx answer says success false. An empty 204 has no such field and
// counts as done.
TEST_F(EquipmentRepositoryTest, DeletionSucceedsOnlyWhenTheAnswerDoesNotSayOtherwise) {
    struct Case {
        const char* name;
        FakeReply reply;
        bool deleted;
        QString message;
    };
    const Case cases[] = {
        {"success true", FakeReply::json(200, QJsonObject{{"success", true}}), true, {}},
        {"no body", FakeReply::empty(204), true, {}},
        {"2xx that says success false",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Équipement affecté"}}),
         false, "Équipement affecté"},
        {"2xx success false without a message",
         FakeReply::json(200, QJsonObject{{"success", false}}),
         false,
         {}},
    };
    auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.enqueue("DELETE", "/equipements/4", c.reply);
        const Result<void> answer = await(repo->deleteEquipment(4));
        EXPECT_EQ(answer.has_value(), c.deleted);
        // The result holds an error just in the failing cases, so it is read under this condition.
        if (!c.deleted) {
            EXPECT_EQ(answer.error().code(), FailureCode::server);
            EXPECT_EQ(answer.error().message(), c.message);
        }
    }
}

TEST_F(EquipmentRepositoryTest, AWriteWithoutNetworkSaysQueuedOnlyWhenARowWasWritten) {
    // Online but the server is out of reach: nothing is queued, the failure is the network's.
    auto online = repository(false);
    const Result<void> notQueued = await(online->deleteEquipment(4));
    ASSERT_FALSE(notQueued);
    EXPECT_EQ(notQueued.error().code(), FailureCode::network);
    // An empty queue matters as much as the code: while the device counts as online, a failed
    // write must not be sent again later.
    EXPECT_EQ(await(sync_->getPendingCount()), 0);

    connectivity_->setOnline(false);
    auto offline = repository(false);
    const Result<void> queued = await(offline->deleteEquipment(4));
    // A queued write is still a failure to the caller, since the server has not confirmed it. The
    // offlineQueued code is what tells it from a lost write.
    ASSERT_FALSE(queued);
    EXPECT_EQ(queued.error().code(), FailureCode::offlineQueued);
    EXPECT_EQ(queued.error().message(), EquipmentRepositoryImpl::queuedMessage());
    EXPECT_EQ(await(sync_->getPendingCount()), 1);

    const Result<Equipment> created =
        await(offline->createEquipment(QJsonObject{{"marque", "HP"}}));
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().code(), FailureCode::offlineQueued);
    // The creation adds a second row next to the waiting deletion. It returns no equipment,
    // because there is no server answer to build one from.
    EXPECT_EQ(await(sync_->getPendingCount()), 2);
}

TEST_F(EquipmentRepositoryTest, CreateRefusedWithoutMessageWarnsUnderItsName) {
    server_.on("POST", "/equipements", FakeReply::json(200, QJsonObject{{"success", false}}));
    const Result<Equipment> created =
        await(repository()->createEquipment(QJsonObject{{"marque", "HP"}}));
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().code(), FailureCode::server);
    EXPECT_EQ(created.error().message(), QString());
    // contains() on a string list matches a whole entry, so the full wording is checked, from the
    // name of the operation to the end.
    EXPECT_TRUE(
        log_.tagged("EQUIPMENTS")
            .contains(QStringLiteral("Création d'équipement : réponse serveur sans message")));
}

// For a single equipment a refusal means that it does not exist. The server's message is dropped
// here, whereas the list passes it on.
TEST_F(EquipmentRepositoryTest, DetailRefusalIsNotFound) {
    server_.on("GET", "/equipements/9",
               FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Absent"}}));
    const Result<Equipment> item = await(repository()->getEquipmentById(9));
    ASSERT_FALSE(item);
    EXPECT_EQ(item.error().code(), FailureCode::notFound);
    EXPECT_EQ(item.error().message(), QString());
}

TEST_F(EquipmentRepositoryTest, StatisticsCutCountsAndMissingCountsAreEmpty) {
    // The three replies are used in this order, one for each getStats() call below. 4.0 is
    // accepted as the count 4, and a missing by_etat gives an empty map, not a failure.
    server_.enqueue("GET", "/equipements/stats",
                    FakeReply::envelope(QJsonObject{
                        {"total", 12}, {"by_etat", QJsonObject{{"bon", 4.0}, {"mauvais", 2}}}}));
    server_.enqueue("GET", "/equipements/stats", FakeReply::envelope(QJsonObject{{"total", 3}}));
    server_.enqueue("GET", "/equipements/stats",
                    FakeReply::envelope(QJsonObject{{"by_etat", QJsonObject{{"bon", "4"}}}}));
    auto repo = repository();
    const auto first = await(repo->getStats());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->total, 12);
    EXPECT_EQ(first->byEtat, (QMap<QString, int>{{"bon", 4}, {"mauvais", 2}}));
    const auto second = await(repo->getStats());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->byEtat.isEmpty());
    const auto third = await(repo->getStats());
    // The third answer has a count sent as text and no total; it fails as a whole instead of
    // yielding zeros.
    ASSERT_FALSE(third);
    EXPECT_EQ(third.error().code(), FailureCode::unknown);
}

// A non-empty selection replaces the filters: the second request has the ids and no state,
// although it is given the same filters.
TEST_F(EquipmentRepositoryTest, ExportSendsTheFiltersOrTheSelection) {
    server_.on("GET", "/equipements/export", FakeReply::raw(200, "%PDF-1.4", "application/pdf"));
    auto repo = repository();
    const EquipmentFilters filters{std::nullopt, QStringLiteral("mauvais"), QStringLiteral("dell")};
    ASSERT_TRUE(await(repo->exportEquipments(EquipmentRepository::ExportKind::csv, filters, {})));
    const auto bytes =
        await(repo->exportEquipments(EquipmentRepository::ExportKind::pdf, filters, {12, 7, 30}));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "%PDF-1.4");
    const auto requests = server_.requestsTo("GET", "/equipements/export");
    ASSERT_EQ(requests.size(), 2);
    using Q = QList<QPair<QString, QString>>;
    // The search text "dell" is set in the filters but does not appear in the export query; the
    // state does.
    EXPECT_EQ(requests[0].query, (Q{{"format", "csv"}, {"etat", "mauvais"}}));
    EXPECT_EQ(requests[0].header("Accept"), QByteArray("text/csv"));
    // The ids are joined by commas in the order given, not sorted.
    EXPECT_EQ(requests[1].query, (Q{{"format", "pdf"}, {"ids", "12,7,30"}}));
    EXPECT_EQ(requests[1].header("Accept"), QByteArray("application/pdf"));
}

}  // namespace
