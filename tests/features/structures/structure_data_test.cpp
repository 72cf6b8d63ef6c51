/*
 * Checks structure data from its JSON form up to the repository: lenient reading and sparse
 * writing by StructureModel, the agent fallbacks of Structure, the queries
 * StructureRemoteDataSource builds, then whole repository calls against a fake server. The first
 * tests work on plain values. Those on StructuresFixture queue a FakeReply on server_, run the
 * call to its end with await, then look at the result or at the requests the server recorded.
 * Replies queued for the same method and path are used in the order they were queued, so the order
 * of the calls matters.
 */
#include "features/structures/data/structure_model.h"
#include "structures_fixture.h"
#include "support/coro.h"

#include <QJsonDocument>

namespace {

// A refusal fails the running test but still answers a default Structure, so the caller's checks
// go on without reading an empty result.
Structure read(const QByteArray& json) {
    const auto structure = StructureModel::fromJson(parseJson(json));
    EXPECT_TRUE(structure) << json.constData();
    return structure.value_or(Structure{});
}

TEST(StructureModelRead, LooseIdsFlagsAndCoordinates) {
    struct Case {
        const char* json;
        std::optional<int> id;
        bool actif;
        std::optional<double> latitude;
    };
    // Ids are accepted as numbers or text, and fractions are cut, not rounded: "12,7" and 12.9
    // both give 12. A comma counts as the decimal mark, so "5,3456" reads as 5.3456. Text that is
    // no number gives an absent value, not a refusal. In these cases actif is false for 0, "0",
    // false and the word false with spaces around it; a missing key, null and "oui" all give true.
    const Case cases[] = {
        {R"({"id": 3, "actif": 0})", 3, false, std::nullopt},
        {R"({"id": "12", "actif": 1, "latitude": "5,3456"})", 12, true, 5.3456},
        {R"({"id": "12,7", "actif": true, "latitude": 5.3})", 12, true, 5.3},
        {R"({"id": 12.9, "actif": "0", "latitude": ""})", 12, false, std::nullopt},
        {R"({"id": "abc", "actif": " false ", "latitude": "nord"})", std::nullopt, false,
         std::nullopt},
        {R"({"actif": "oui"})", std::nullopt, true, std::nullopt},
        {R"({"actif": null})", std::nullopt, true, std::nullopt},
        {R"({"actif": false})", std::nullopt, false, std::nullopt},
        {R"({})", std::nullopt, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const Structure s = read(c.json);
        EXPECT_EQ(s.id, c.id) << c.json;
        EXPECT_EQ(s.actif, c.actif) << c.json;
        EXPECT_EQ(s.latitude, c.latitude) << c.json;
    }
    // QString() equals any empty string, so this checks that a null code reads as empty text,
    // whether or not the string itself is null.
    EXPECT_EQ(read(R"({"code": null})").code, QString());
    EXPECT_EQ(read(R"({"region_id": "2"})").regionId, 2);
}

TEST(StructureModelRead, ANumberWhereTextIsExpectedRefusesTheStructure) {
    // Text fields are strict where ids and flags are lenient: a number, a list, an object or a
    // boolean refuses the whole structure, not just the one field.
    for (const char* json : {R"({"ville": 12})", R"({"code": 7})", R"({"agent_nom": ["a"]})",
                             R"({"telephone": {}})", R"({"libelle": true})"}) {
        const auto structure = StructureModel::fromJson(parseJson(json));
        EXPECT_FALSE(structure) << json;
    }
}

TEST(StructureModelWrite, AbsentFieldsAndJoinedNamesAreLeftOut) {
    // The region name and the agent values given here must not come back out, so writing a
    // structure that was read does not return the same object. The whole object is compared, so an
    // extra key, such as a null id, would fail the test. The flag goes out as the number 0, not as
    // false.
    Structure s = read(
        R"({"code": "ETB-7", "libelle": "Lycée", "actif": 0, "region_nom": "Abidjan",
            "agent_nom": "Yao", "agent_telephone": "01", "agent_email": "y@k", "latitude": 5.3})");
    const QJsonObject json = StructureModel::toJson(s);
    EXPECT_EQ(json, (QJsonObject{
                        {"code", "ETB-7"}, {"libelle", "Lycée"}, {"actif", 0}, {"latitude", 5.3}}));
    // Once set, the id is written. An empty ville goes out as "" while an unset one has no key at
    // all, so empty and absent must stay distinct in Structure.
    s.id = 4;
    s.ville = QString();
    EXPECT_EQ(StructureModel::toJson(s).value("id"), 4);
    EXPECT_EQ(StructureModel::toJson(s).value("ville"), "");
}

TEST(StructureAgent, TypedFieldsWinOneByOneAndBlankCountsAsNone) {
    // The agentQelt fields are tried before the plain agent ones, field by field. The blank
    // agentQeltNom gives way to agentNom, which is trimmed for display. For the contact, the plain
    // telephone comes before the typed e-mail, so "07 00" is answered although agentQeltEmail is
    // set.
    Structure s;
    s.agentQeltNom = QStringLiteral("   ");
    s.agentNom = QStringLiteral(" Yao Koffi ");
    s.agentTelephone = QStringLiteral("07 00");
    s.agentQeltEmail = QStringLiteral("q@k.ci");
    EXPECT_EQ(s.agentDisplayNom(), QStringLiteral("Yao Koffi"));
    EXPECT_EQ(s.agentDisplayContact(), QStringLiteral("07 00"));
    EXPECT_EQ(s.agentContact(), QStringLiteral("07 00"));
    EXPECT_TRUE(s.hasAgent());

    // A contact alone does not make an agent, since hasAgent() wants a name, yet agentContact()
    // still answers it. The blank agentQeltContact is passed over like an absent one.
    Structure noName;
    noName.agentQeltContact = QStringLiteral(" ");
    noName.agentEmail = QStringLiteral("a@k.ci");
    EXPECT_FALSE(noName.hasAgent());
    EXPECT_EQ(noName.agentContact(), QStringLiteral("a@k.ci"));  // the e-mail when no telephone
}

TEST(StructureStatsRead, CountForTypeIsExact) {
    StructureStats stats;
    stats.parType.insert(QStringLiteral("dren"), 4);
    EXPECT_EQ(stats.countForType(QStringLiteral("dren")), 4);
    // Keys are matched with their case, and a type missing from the map counts as 0 instead of
    // failing.
    EXPECT_EQ(stats.countForType(QStringLiteral("DREN")), 0);
    EXPECT_EQ(stats.countForType(QStringLiteral("service")), 0);
}

TEST(StructureQueries, ListAndExportInTheServersOrder) {
    using Q = QueryParams;
    EXPECT_EQ(StructureRemoteDataSource::listQuery(2, 15, {}),
              (Q{{"page", "2"}, {"per_page", "15"}}));
    // The empty type is left out, but an actif of false is sent as "0": an unset flag is what
    // drops the key, so testing the value instead of its presence would lose the filter on
    // inactive structures.
    StructureFilters filters{QStringLiteral("lycée"), QString(), false};
    EXPECT_EQ(StructureRemoteDataSource::listQuery(1, 15, filters),
              (Q{{"page", "1"}, {"per_page", "15"}, {"search", "lycée"}, {"actif", "0"}}));

    struct Case {
        const char* format;
        StructureFilters filters;
        const char* path;
    };
    // A space becomes +, so a real + has to become %2B or it would read back as a space, and &
    // becomes %26 so that it does not start a new parameter. The characters ~ . _ - stay as they
    // are, and é is written as its two UTF-8 bytes, C3 and A9. The parameters follow a fixed
    // order: format, search, type, actif.
    const Case cases[] = {
        {"csv",
         {QStringLiteral("a b&c"), std::nullopt, true},
         "/structures/export?format=csv&search=a+b%26c&actif=1"},
        {"pdf", {}, "/structures/export?format=pdf"},
        {"xlsx",
         {QStringLiteral("é~x.y_z-1"), QStringLiteral("dren"), false},
         "/structures/export?format=xlsx&search=%C3%A9~x.y_z-1&type=dren&actif=0"},
        {"csv",
         {QStringLiteral("C++"), QString(), std::nullopt},
         "/structures/export?format=csv&search=C%2B%2B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StructureRemoteDataSource::exportPath(QString::fromLatin1(c.format), c.filters),
                  QString::fromUtf8(c.path));
    }
}

class StructureRepositoryTest : public StructuresFixture {};

TEST_F(StructureRepositoryTest, PaginationFallsBackToWhatWasAskedAndCounted) {
    struct Case {
        const char* name;
        // Undefined stands for a body without the key, which is not the same as a key holding
        // null.
        QJsonValue pagination;
        int total;
        int page;
        int perPage;
    };
    // The loop asks for page 2 with 15 per page and gets three items, so 3, 2 and 15 are the
    // fallback values. The text "15" is read as a total, but "15.0" is not and falls back to the
    // three items counted. The real number 3.7 is cut to page 3.
    const Case cases[] = {
        {"no pagination", QJsonValue(QJsonValue::Undefined), 3, 2, 15},
        {"text total", QJsonObject{{"total", "15"}, {"page", "1"}, {"per_page", 20}}, 15, 1, 20},
        {"decimal text total", QJsonObject{{"total", "15.0"}}, 3, 2, 15},
        {"real numbers", QJsonObject{{"total", 31.0}, {"page", 3.7}}, 31, 3, 15},
    };
    const auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject body{{"success", true}, {"data", structureList(1, 3)}};
        if (!c.pagination.isUndefined()) {
            body.insert("pagination", c.pagination);
        }
        server_.enqueue("GET", "/structures", FakeReply::json(200, body));
        const auto page = await(repo->getStructures(2, 15, {}));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->items.size(), 3);
        EXPECT_EQ(page->total, c.total);
        EXPECT_EQ(page->page, c.page);
        EXPECT_EQ(page->perPage, c.perPage);
    }
}

TEST_F(StructureRepositoryTest, EachOperationWordsItsFailures) {
    const auto repo = repository();
    // Turns a repository task of whatever result type into one that answers its failure message,
    // or "<success>", so that calls with different results fit one table. The task is taken by
    // value and moved into the wait, so the coroutine owns what it is waiting for.
    const auto messageOf = [](auto task) -> QCoro::Task<QString> {
        auto result = co_await std::move(task);
        co_return result ? QStringLiteral("<success>") : result.error().message();
    };
    Structure fresh;
    fresh.code = QStringLiteral("ETB-7");
    Structure known = fresh;
    known.id = 4;
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        FakeReply reply;
        // A function, not a task already under way: the request must not leave before the loop has
        // queued its reply.
        std::function<QCoro::Task<QString>()> run;
        QString expected;
    };
    // Refused lists and imports answer a fixed text and ignore the server's, whereas a 422 passes
    // its message on, trimmed. Success must be the JSON value true, so a deletion answering the
    // text "true" counts as refused. Statistics need more than success: a list where an object
    // belongs is refused too. A structure without an id fails before any request, so the reply
    // queued for it stays unused.
    const Case cases[] = {
        {"refused list keeps its own text", "GET", "/structures",
         FakeReply::failure(200, QStringLiteral("Ignoré")),
         [&] { return messageOf(repo->getStructures(1, 15, {})); },
         QStringLiteral("Erreur lors du chargement des structures")},
        {"list with a number for a text", "GET", "/structures",
         FakeReply::page(QJsonArray{QJsonObject{{"id", 1}, {"ville", 12}}}, 1, 1, 15),
         [&] { return messageOf(repo->getStructures(1, 15, {})); },
         QStringLiteral("Erreur: type inattendu pour « ville »")},
        {"422 with a message", "POST", "/structures",
         FakeReply::failure(422, QStringLiteral("  Code déjà pris  ")),
         [&] { return messageOf(repo->createStructure(fresh)); }, QStringLiteral("Code déjà pris")},
        {"500 without body", "POST", "/structures", FakeReply::raw(500, {}, {}),
         [&] { return messageOf(repo->createStructure(fresh)); },
         QStringLiteral("Erreur lors de la création de la structure: ")},
        {"refused update without message", "PUT", "/structures/4",
         FakeReply::json(200, QJsonObject{{"success", false}}),
         [&] { return messageOf(repo->updateStructure(known)); },
         QStringLiteral("Erreur lors de la mise à jour de la structure")},
        {"update without id", "PUT", "/structures/4", FakeReply::envelope(structureJson(4)),
         [&] { return messageOf(repo->updateStructure(fresh)); },
         QStringLiteral("Structure sans identifiant")},
        {"deletion success true without data", "DELETE", "/structures/4",
         FakeReply::json(200, QJsonObject{{"success", true}}),
         [&] { return messageOf(repo->deleteStructure(4)); }, QStringLiteral("<success>")},
        {"deletion success as text", "DELETE", "/structures/4",
         FakeReply::json(200, QJsonObject{{"success", "true"}}),
         [&] { return messageOf(repo->deleteStructure(4)); },
         QStringLiteral("Erreur lors de l'archivage de la structure")},
        {"refused import ignores the message", "POST", "/structures/import",
         FakeReply::failure(200, QStringLiteral("Fichier vide")),
         [&] { return messageOf(repo->importStructures("x", QStringLiteral("a.csv"))); },
         QStringLiteral("Échec de l'import")},
        {"stats refused", "GET", "/structures/stats",
         FakeReply::json(200, QJsonObject{{"success", true}, {"data", QJsonArray()}}),
         [&] { return messageOf(repo->getStats()); },
         QStringLiteral("Erreur lors du chargement des statistiques")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.enqueue(c.method, c.path, c.reply);
        const QString message = await(c.run());
        // An expected text ending in ": " is a prefix. The detail after it is not fixed here, but
        // it must not be empty.
        if (c.expected.endsWith(QStringLiteral(": "))) {
            EXPECT_TRUE(message.startsWith(c.expected)) << message.toStdString();
            EXPECT_GT(message.size(), c.expected.size());
        } else {
            EXPECT_EQ(message, c.expected);
        }
    }
    // Nothing was sent for the update without an id.
    EXPECT_EQ(server_.requestsTo("PUT", "/structures/4").size(), 1);
}

TEST_F(StructureRepositoryTest, NoConnectionListsAsNetworkFailure) {
    // No reply is queued, and the failure is recognised by its code, not by its wording.
    const auto page = await(repository(false)->getStructures(1, 15, {}));
    ASSERT_FALSE(page);
    EXPECT_EQ(page.error().code(), FailureCode::network);
}

TEST_F(StructureRepositoryTest, StatisticsAndImportReportReadLeniently) {
    // The full statistics are queued before the bare ones, so the first getStats() below gets the
    // full reply.
    server_.enqueue("GET", "/structures/stats",
                    FakeReply::envelope(
                        QJsonObject{{"total", "9"},
                                    {"actifs", 7.0},
                                    {"par_type", QJsonObject{{"dren", "4"}, {"service", "x"}}}}));
    server_.enqueue("GET", "/structures/stats", FakeReply::envelope(QJsonObject{{"total", 2}}));
    const auto repo = repository();
    const auto stats = await(repo->getStats());
    ASSERT_TRUE(stats);
    // Counts are read from text as from real numbers. The missing inactifs gives 0, and so does
    // service, whose "x" is not a number.
    EXPECT_EQ(stats->total, 9);
    EXPECT_EQ(stats->actifs, 7);
    EXPECT_EQ(stats->inactifs, 0);
    EXPECT_EQ(stats->countForType(QStringLiteral("dren")), 4);
    EXPECT_EQ(stats->countForType(QStringLiteral("service")), 0);
    const auto bare = await(repo->getStats());
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->parType.isEmpty());

    // Only the JSON value true sets tronque: 1 and "true" both read as false. Among the errors,
    // the line number 7 becomes the text "7" and the entry that is a bare string is dropped. A
    // null list reads as an empty one.
    const QJsonObject reports[] = {
        {{"crees", 3},
         {"mis_a_jour", "2"},
         {"total_lignes", 6},
         {"limite", 5},
         {"tronque", 1},
         {"erreurs", QJsonArray{QJsonObject{{"ligne", 7}, {"message", "Code manquant"}}, "texte"}}},
        {{"tronque", "true"}, {"erreurs", QJsonValue::Null}},
        {{"tronque", true}},
    };
    // All three replies are queued before the first import, so the imports below take them in
    // table order.
    for (const QJsonObject& data : reports) {
        server_.enqueue("POST", "/structures/import", FakeReply::envelope(data));
    }
    const auto first = await(repo->importStructures("a;b", QStringLiteral("s.csv")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->crees, 3);
    EXPECT_EQ(first->misAJour, 2);
    EXPECT_EQ(first->limite, 5);
    EXPECT_FALSE(first->tronque);
    EXPECT_EQ(
        first->erreurs,
        (QList<StructureImportError>{{QStringLiteral("7"), QStringLiteral("Code manquant")}}));
    const auto second = await(repo->importStructures("a;b", QStringLiteral("s.csv")));
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->tronque);
    EXPECT_TRUE(second->erreurs.isEmpty());
    const auto third = await(repo->importStructures("a;b", QStringLiteral("s.csv")));
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->tronque);

    // The three imports were recorded together; the first is enough to check that the file goes up
    // as a single part named fichier, under the file name given by the caller.
    const auto sent = server_.requestsTo("POST", "/structures/import");
    ASSERT_FALSE(sent.isEmpty());
    ASSERT_EQ(sent.first().parts.size(), 1);
    EXPECT_EQ(sent.first().parts.first().name, "fichier");
    EXPECT_EQ(sent.first().parts.first().fileName, "s.csv");
}

TEST_F(StructureRepositoryTest, ExportAsksTheEncodedQueryAndAnswersTheBytes) {
    server_.on("GET", "/structures/export", FakeReply::raw(200, "a;b\n", "text/csv"));
    const auto bytes = await(repository()->downloadExport(
        QStringLiteral("csv"), {QStringLiteral("a b&c"), std::nullopt, true}));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "a;b\n");
    const auto sent = server_.requestsTo("GET", "/structures/export");
    ASSERT_EQ(sent.size(), 1);
    // The recorded query is already decoded, so the text must arrive as it was typed: a value
    // encoded twice would show here as "a+b%26c". The unset type sends no key.
    EXPECT_EQ(sent.first().query, (QList<QPair<QString, QString>>{
                                      {"format", "csv"}, {"search", "a b&c"}, {"actif", "1"}}));
}

}  // namespace
