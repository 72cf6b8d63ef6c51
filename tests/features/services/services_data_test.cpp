/*
 * Checks the data layer of services: reading and writing JSON, building queries, and turning
 * server replies into results or failures. The model and query tests work on literals alone. The
 * repository tests prepare replies on the fake server, await a call, then compare the result and
 * often the requests that the server recorded. Where a test loops over a table, a trace or message
 * identifies the failing row.
 */
#include "core/json/json_document.h"
#include "features/services/data/service_import_report_model.h"
#include "features/services/data/service_model.h"
#include "services_fixture.h"
#include "support/coro.h"

namespace {

using Q = QList<QPair<QString, QString>>;

JsonValue parse(const char* text) {
    return JsonDocument::parse(text).root();
}

// The flag is true unless the JSON clearly says otherwise: missing, null, "oui" and 2 all give
// true, while false, 0, "0" and "false" give false. The " FALSE " row shows that case and
// surrounding spaces are ignored. A missing or null structure_id becomes 0, and 7.9 is cut to 7.
TEST(ServiceModelFromJson, ReadsDefaultsAndTheActiveFlag) {
    struct Case {
        const char* json;
        bool actif;
        int structureId;
        QString code;
    };
    const Case cases[] = {
        {R"({})", true, 0, ""},
        {R"({"actif": null, "code": null, "structure_id": null})", true, 0, ""},
        {R"({"actif": "0", "structure_id": 7.9})", false, 7, ""},
        {R"({"actif": " FALSE ", "code": "INF"})", false, 0, "INF"},
        {R"({"actif": "false"})", false, 0, ""},
        {R"({"actif": "1"})", true, 0, ""},
        {R"({"actif": "oui"})", true, 0, ""},
        {R"({"actif": 0})", false, 0, ""},
        {R"({"actif": 2})", true, 0, ""},
        {R"({"actif": false})", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<ServiceModel> model = ServiceModel::fromJson(parse(c.json));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->toEntity().actif, c.actif);
        EXPECT_EQ(model->toEntity().structureId, c.structureId);
        EXPECT_EQ(model->toEntity().code, c.code);
        // A missing id stays empty instead of becoming 0, so an unsaved service can be told from a
        // stored one.
        EXPECT_FALSE(model->toEntity().id);
    }
    const std::optional<ServiceModel> full = ServiceModel::fromJson(parse(
        R"({"id": 4, "structure_id": 7, "code": "URG", "libelle": "Urgences",
            "responsable_nom": "Dr Bamba", "actif": true, "structure": "CHR", "structure_code": "C1",
            "region_id": 2, "region": "Bouaké", "region_code": "BKE"})"));
    ASSERT_TRUE(full);
    // The values follow the member order of Service. Comparing whole entities catches a field that
    // is read into the wrong member, such as structure and structure_code swapped.
    const Service expected{4,
                           7,
                           "URG",
                           "Urgences",
                           "Dr Bamba",
                           true,
                           "CHR",
                           QString("C1"),
                           2,
                           QString("Bouaké"),
                           QString("BKE")};
    EXPECT_EQ(full->toEntity(), expected);
}

// Tolerance stops here: numeric text is not converted, so "7" is refused for id and for
// structure_id. A fractional id is refused too, although a fractional structure_id is cut. One bad
// field makes the whole model empty, and so does a root that is not an object.
TEST(ServiceModelFromJson, ValuesOfTheWrongKindMakeItUnreadable) {
    for (const char* json : {R"({"id": 7.5})", R"({"id": "7"})", R"({"code": 12})",
                             R"({"libelle": true})", R"({"structure_id": "7"})",
                             R"({"region_id": "2"})", R"({"responsable_nom": 3})", R"([])"}) {
        EXPECT_FALSE(ServiceModel::fromJson(parse(json))) << json;
    }
}

// The comparison covers the whole object, so an extra key fails it. The structure name and
// region_id are set on the entity but must not be sent, while structure_id 0 and actif true come
// from the defaults. Without a value, id and responsable_nom are left out entirely rather than
// sent as null.
TEST(ServiceModelToJson, WritesOnlyWhatTheServerTakes) {
    Service fresh;
    fresh.code = QStringLiteral("INF");
    fresh.libelle = QStringLiteral("Informatique");
    fresh.structure = QStringLiteral("CHR");
    fresh.regionId = 2;
    EXPECT_EQ(
        ServiceModel::fromEntity(fresh).toJson(),
        (QJsonObject{
            {"structure_id", 0}, {"code", "INF"}, {"libelle", "Informatique"}, {"actif", true}}));
    // Once the id and responsable_nom have values, both keys appear, and a false actif is written
    // out, not dropped.
    Service stored = fresh;
    stored.id = 9;
    stored.actif = false;
    stored.responsableNom = QStringLiteral("Aka");
    EXPECT_EQ(ServiceModel::fromEntity(stored).toJson(), (QJsonObject{{"id", 9},
                                                                      {"structure_id", 0},
                                                                      {"code", "INF"},
                                                                      {"libelle", "Informatique"},
                                                                      {"responsable_nom", "Aka"},
                                                                      {"actif", false}}));
}

// Only a JSON true sets tronque; the text "true" does not, unlike the lenient reading of actif. Of
// the three entries in erreurs, the bare string is skipped and two remain. Line number 12 becomes
// the text "12", and a missing ligne or null message becomes empty text. If erreurs is not a list,
// the whole report is unreadable.
TEST(ServiceImportReportModel, SkipsNonObjectsAndReadsTruncationStrictly) {
    const auto report = ServiceImportReportModel::fromJson(parse(
        R"({"crees": 3, "mis_a_jour": 1.0, "total_lignes": 6, "limite": 500, "tronque": "true",
            "erreurs": ["ligne 2", {"ligne": 12, "message": "Code manquant"}, {"message": null}]})"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->crees, 3);
    EXPECT_EQ(report->misAJour, 1);
    EXPECT_FALSE(report->tronque);
    ASSERT_EQ(report->erreurs.size(), 2);
    EXPECT_EQ(report->erreurs[0].ligne, "12");
    EXPECT_EQ(report->erreurs[0].message, "Code manquant");
    EXPECT_EQ(report->erreurs[1].ligne, "");
    EXPECT_EQ(report->erreurs[1].message, "");
    EXPECT_TRUE(ServiceImportReportModel::fromJson(parse(R"({"tronque": true})"))->tronque);
    EXPECT_FALSE(ServiceImportReportModel::fromJson(parse(R"({"erreurs": "aucune"})")));
}

// An empty search counts as no search, but actif false is a real filter and is sent as "0"; only
// an absent value leaves the key out. The export takes the same filters with a format in place of
// the paging. Values stay unescaped at this stage, so "a b&c" appears as typed.
TEST(ServiceQueries, SendOnlyTheFiltersThatAreSet) {
    struct Case {
        const char* name;
        std::optional<QString> search;
        std::optional<bool> actif;
        Q list;
        Q exported;
    };
    const Case cases[] = {
        {"no filter",
         std::nullopt,
         std::nullopt,
         {{"page", "2"}, {"per_page", "15"}},
         {{"format", "csv"}}},
        {"an empty search",
         QString(),
         false,
         {{"page", "2"}, {"per_page", "15"}, {"actif", "0"}},
         {{"format", "csv"}, {"actif", "0"}}},
        {"both",
         QString("a b&c"),
         true,
         {{"page", "2"}, {"per_page", "15"}, {"search", "a b&c"}, {"actif", "1"}},
         {{"format", "csv"}, {"search", "a b&c"}, {"actif", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServiceRemoteDataSource::listQuery(2, 15, c.search, c.actif), c.list);
        EXPECT_EQ(ServiceRemoteDataSource::exportQuery("csv", c.search, c.actif), c.exported);
    }
}

using ServiceRepositoryTest = ServicesFixture;

// Without pagination the total is the number of items received, here 2, and page and perPage
// repeat the request, 2 and 500. When the server sends pagination its figures win: page 1 of 15
// was asked for, yet the result says page 3 of 20 with a total of 40. The two replies are used in
// the order they were queued.
TEST_F(ServiceRepositoryTest, AListWithoutPaginationTakesWhatWasAsked) {
    server_.enqueue("GET", "/services",
                    FakeReply::envelope(QJsonArray{serviceJson(1), serviceJson(2)}));
    server_.enqueue("GET", "/services", FakeReply::page(serviceList(1, 3), 40, 3, 20));
    auto repo = repository();
    const auto bare = await(repo->getServices(2, 500, QString("compta"), std::nullopt));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->items.size(), 2);
    EXPECT_EQ(bare->total, 2);
    EXPECT_EQ(bare->page, 2);
    EXPECT_EQ(bare->perPage, 500);
    const auto paged = await(repo->getServices(1, 15, std::nullopt, true));
    ASSERT_TRUE(paged);
    EXPECT_EQ(paged->total, 40);
    EXPECT_EQ(paged->page, 3);
    EXPECT_EQ(paged->perPage, 20);
    const auto requests = server_.requestsTo("GET", "/services");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].query, (Q{{"page", "2"}, {"per_page", "500"}, {"search", "compta"}}));
    EXPECT_EQ(requests[1].query, (Q{{"page", "1"}, {"per_page", "15"}, {"actif", "1"}}));
}

// A 200 reply with success false gives the operation's own sentence. An error status, an
// unreadable item and data of the wrong shape all give the general "Erreur: " prefix. A single
// service with id 1.5 is enough to fail the list, as it is not skipped.
TEST_F(ServiceRepositoryTest, AListFailsWithItsOwnWords) {
    struct Case {
        const char* name;
        FakeReply reply;
        FailureCode code;
        QString prefix;
    };
    const Case cases[] = {
        {"refused", FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Non"}}),
         FailureCode::server, "Erreur lors du chargement des services"},
        {"an error status does not show the server's message",
         FakeReply::failure(500, "Message du serveur"), FailureCode::server, "Erreur: "},
        {"a real id", FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1.5}}}),
         FailureCode::server, "Erreur: "},
        {"data not a list", FakeReply::envelope(QJsonObject{}), FailureCode::server, "Erreur: "},
    };
    auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One reply is queued for one call, so no row can consume another row's reply.
        server_.enqueue("GET", "/services", c.reply);
        const auto page = await(repo->getServices(1, 15, std::nullopt, std::nullopt));
        ASSERT_FALSE(page);
        EXPECT_EQ(page.error().code(), c.code);
        EXPECT_TRUE(page.error().message().startsWith(c.prefix))
            << page.error().message().toStdString();
        EXPECT_FALSE(page.error().message().contains("Message du serveur"));
    }
    // A server that cannot be reached must be reported as a network failure, distinct from the
    // server code expected in the rows above.
    const auto offline = await(repository(false)->getServices(1, 15, std::nullopt, std::nullopt));
    ASSERT_FALSE(offline);
    EXPECT_EQ(offline.error().code(), FailureCode::network);
}

// Unlike the list, a failed write shows the server's reason. The trimmed message comes first; if
// it is blank, the first text of the field list is used, so "Code requis" wins over "Trop long".
// With neither, the operation's sentence is followed by a detail. A refusal sent with status 200
// gives that sentence alone, without the server's "Non".
TEST_F(ServiceRepositoryTest, AWriteSaysTheServersReasonOrItsOwn) {
    struct Case {
        const char* name;
        FakeReply reply;
        QString message;  // a text ending in ":" is a prefix
    };
    const Case cases[] = {
        {"the message trimmed", FakeReply::failure(422, "  Code déjà pris  "), "Code déjà pris"},
        {"a blank message and a field list",
         FakeReply::failure(422, "  ",
                            QJsonObject{{"code", QJsonArray{"Code requis", "Trop long"}}}),
         "Code requis"},
        {"a blank message and an empty field list",
         FakeReply::failure(422, "", QJsonObject{{"code", QJsonArray{}}}),
         "Erreur lors de la création:"},
        {"a refusal", FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Non"}}),
         "Erreur lors de la création"},
        {"no service in the answer", FakeReply::envelope(QJsonArray{}), "Erreur:"},
    };
    auto repo = repository();
    Service service;
    service.code = QStringLiteral("INF");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.enqueue("POST", "/services", c.reply);
        const Result<Service> created = await(repo->createService(service));
        ASSERT_FALSE(created);
        EXPECT_EQ(created.error().code(), FailureCode::server);
        // The added space makes the prefix strict: "Erreur:" matches "Erreur: detail" but not
        // "Erreur lors de la création". Texts without a final colon must match exactly.
        if (c.message.endsWith(u':')) {
            EXPECT_TRUE(created.error().message().startsWith(c.message + u' '))
                << created.error().message().toStdString();
        } else {
            EXPECT_EQ(created.error().message(), c.message);
        }
    }
}

TEST_F(ServiceRepositoryTest, WritesAnswerTheStoredServiceAndDeletionReadsTheEnvelope) {
    QJsonObject stored = serviceJson(12, "PHA");
    stored.insert("structure", "CHR");
    server_.on("POST", "/services", FakeReply::envelope(stored, 201));
    server_.on("PUT", "/services/12", FakeReply::envelope(stored));
    // The deletion replies are consumed in order. Null data still counts as success, because only
    // the envelope is read; the second reply has status 200 but success false, and must fail.
    server_.enqueue("DELETE", "/services/12", FakeReply::envelope(QJsonValue::Null));
    server_.enqueue("DELETE", "/services/12",
                    FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Utilisé"}}));
    auto repo = repository();
    Service service;
    service.code = QStringLiteral("PHA");
    const Result<Service> created = await(repo->createService(service));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, 12);
    EXPECT_EQ(created->structure, "CHR");
    // The entity returned by the creation is reused, so it carries id 12 and the structure name.
    // The id must appear in both the path and the body, while the name must not be sent back.
    ASSERT_TRUE(await(repo->updateService(*created)));
    EXPECT_EQ(server_.requestsTo("PUT", "/services/12").first().json["id"], 12);
    EXPECT_FALSE(
        server_.requestsTo("PUT", "/services/12").first().json.toObject().contains("structure"));
    EXPECT_TRUE(await(repo->deleteService(12)));
    const Result<void> refused = await(repo->deleteService(12));
    ASSERT_FALSE(refused);
    // The server's "Utilisé" is not shown; a refused deletion gives the operation's own text.
    EXPECT_EQ(refused.error().message(), "Erreur lors de la suppression");
}

// Data that is not an object, a list for the figures or a text for the import, fails with the
// operation's own sentence even though the envelope reports success.
TEST_F(ServiceRepositoryTest, FiguresAndImportWithoutAnObjectSayTheOperationsText) {
    server_.enqueue("GET", "/services/stats", FakeReply::envelope(QJsonArray{}));
    server_.enqueue("GET", "/services/stats",
                    FakeReply::envelope(QJsonObject{{"total", 9}, {"actifs", 7.0}}));
    server_.on("POST", "/services/import", FakeReply::envelope("fait"));
    auto repo = repository();
    const auto notObject = await(repo->getStats());
    ASSERT_FALSE(notObject);
    EXPECT_EQ(notObject.error().message(), "Erreur lors du chargement des statistiques");
    const auto stats = await(repo->getStats());
    ASSERT_TRUE(stats);
    // The count given as 7.0 is read as 7, and the third figure, absent from the reply, becomes 0.
    EXPECT_EQ(*stats, (ServiceStats{9, 7, 0}));
    const auto report = await(repo->importServices("code;libelle\n", "services.csv"));
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().message(), "Échec de l'import");
    // The file travels as a single form part. Its field name is fixed, while its file name is the
    // one passed by the caller.
    const auto sent = server_.requestsTo("POST", "/services/import");
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent[0].parts.size(), 1);
    EXPECT_EQ(sent[0].parts[0].name, "fichier");
    EXPECT_EQ(sent[0].parts[0].fileName, "services.csv");
}

// An export body is returned as raw bytes, with no envelope expected around it. The reply here is
// CSV although xlsx was asked for, which shows that the content is not checked against the format.
TEST_F(ServiceRepositoryTest, DownloadsAnswerBytesOrTheOperationsText) {
    server_.on("GET", "/services/export", FakeReply::raw(200, "code;libelle\n", "text/csv"));
    server_.on("GET", "/services/template", FakeReply::failure(500, ""));
    auto repo = repository();
    const auto bytes = await(repo->downloadExport("xlsx", QString("urg"), false));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "code;libelle\n");
    EXPECT_EQ(server_.requestsTo("GET", "/services/export").first().query,
              (Q{{"format", "xlsx"}, {"search", "urg"}, {"actif", "0"}}));
    const auto failed = await(repo->downloadTemplate());
    ASSERT_FALSE(failed);
    // The 500 reply carries an empty message, so the operation's text is followed by a colon and a
    // detail; only the prefix is compared.
    EXPECT_TRUE(failed.error().message().startsWith("Erreur lors du téléchargement du modèle: "));
}

}  // namespace
