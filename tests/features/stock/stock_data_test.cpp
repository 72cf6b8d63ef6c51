/*
 * Checks how JSON from the stock API becomes domain values, which queries and paths the requests
 * carry, and how StockRepositoryImpl words its failures. The first tests need no server: they pass
 * literals through parse() to the model readers or call static helpers directly. The
 * StockRepositoryTest cases script a reply on the fixture's loopback server, run a repository call
 * to its end with await(), then look at the Result and, in some tests, at the recorded request.
 * failureOf() reduces results of different types to an optional failure, so that one table can
 * hold them all. A reply has to be scripted before the call that needs it.
 */
#include "core/json/json_document.h"
#include "features/stock/data/stock_article_model.h"
#include "features/stock/data/stock_import_report_model.h"
#include "features/stock/data/stock_mouvement_model.h"
#include "features/stock/data/stock_stats_model.h"
#include "features/stock/domain/stock_mouvement.h"
#include "l10n/app_localizations.h"
#include "stock_fixture.h"
#include "support/coro.h"

#include <functional>

namespace {

// The JsonDocument is a temporary that ends with this statement, so the tests rely on the returned
// JsonValue outliving it.
JsonValue parse(const char* text) {
    return JsonDocument::parse(text).root();
}

// Drops the value type, so results of articles, pages or reports all become the same optional,
// empty on success. error() is read only when the result tests false.
template <typename T>
std::optional<Failure> failureOf(const Result<T>& result) {
    // Wrapping the error gives ?: a type that std::nullopt converts to.
    return result ? std::nullopt : std::optional<Failure>(result.error());
}

TEST(StockArticleModel, ReadsLooseValuesAsTheServerSendsThem) {
    // An id sent as text is still read as 17. A null store becomes 0 and a null label an empty
    // string, whereas a label of the wrong type, tested further down, rejects the whole article.
    const std::optional<StockArticle> loose = StockArticleModel::fromJson(
        parse(R"({"id": "17", "magasin_id": null, "libelle": null, "quantite_actuelle": "12,5"})"));
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->id, 17);
    EXPECT_EQ(loose->magasinId, 0);
    // QString() compares equal to an empty string as well as to a null one, so this does not tell
    // the two apart.
    EXPECT_EQ(loose->libelle, QString());
    EXPECT_EQ(loose->quantiteActuelle, 0);  // a decimal comma is no number
    EXPECT_TRUE(loose->estActif);           // no flag reads as active

    // An empty optional means the reader found no usable value, which is not the same as a present
    // zero.
    struct Case {
        const char* json;
        bool active;
        std::optional<int> supplier;
        std::optional<double> threshold;
        bool dated;
    };
    // The number 0 and "FALSE" in capitals turn the flag off, but the unknown word "non" leaves it
    // on. The supplier id accepts 8 and " 8 ", yet not 4.0, "abc" or true. A threshold of 0 stays
    // a present 0.0, while "x", null and a missing key all give none. "hier" is no timestamp, so
    // the date is dropped without losing the article.
    const Case cases[] = {
        {R"({"est_actif": "non", "fournisseur_id": "abc", "quantite_minimale": "7.5"})", true,
         std::nullopt, 7.5, false},
        {R"({"est_actif": 0, "fournisseur_id": 4.0, "quantite_minimale": "x"})", false,
         std::nullopt, std::nullopt, false},
        {R"({"est_actif": "FALSE", "fournisseur_id": " 8 ", "created_at": "hier"})", false, 8,
         std::nullopt, false},
        {R"({"est_actif": "1", "fournisseur_id": 8, "quantite_minimale": 0,
             "created_at": "2026-02-20T16:30:00.000000Z"})",
         true, 8, 0.0, true},
        {R"({"est_actif": false, "fournisseur_id": true, "quantite_minimale": null})", false,
         std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // No row has an id or a label, so this also shows that missing keys do not reject an
        // article.
        const std::optional<StockArticle> a = StockArticleModel::fromJson(parse(c.json));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->estActif, c.active);
        EXPECT_EQ(a->fournisseurId, c.supplier);
        EXPECT_EQ(a->quantiteMinimale, c.threshold);
        EXPECT_EQ(a->createdAt.has_value(), c.dated);
    }
    // A name that is not text makes the article unreadable.
    EXPECT_FALSE(StockArticleModel::fromJson(parse(R"({"id": 1, "libelle": 12})")));
    // The same goes for the notes of a movement: an array where text belongs gives no movement at
    // all.
    EXPECT_FALSE(StockMouvementModel::fromJson(parse(R"({"id": 1, "notes": ["a"]})")));
}

TEST(StockArticleModel, WritesOnlyWhatTheServerTakes) {
    // estActif is not set below, so the true expected in the JSON is the default of a new
    // StockArticle.
    StockArticle a;
    a.magasinId = 2;
    a.libelle = QStringLiteral("Toner");
    a.quantiteActuelle = 12;
    a.prixUnitaire = 4500.5;
    a.magasin = QStringLiteral("Central");
    a.createdAt = QDateTime::currentDateTimeUtc();
    const QJsonObject json = StockArticleModel::toJson(a);
    // The whole object is compared, so an extra key fails the test as much as a missing one. The
    // store's name and the creation date are set above and still must not be written. The id and
    // the empty optionals are left out too, rather than sent as null.
    EXPECT_EQ(json, (QJsonObject{{"magasin_id", 2},
                                 {"libelle", "Toner"},
                                 {"quantite_actuelle", 12.0},
                                 {"prix_unitaire", 4500.5},
                                 {"est_actif", true}}));
}

TEST(StockReports, ReadCountsAndLinesLeniently) {
    // Counts are cut toward zero, not rounded: 2.7 gives 2, and -1.9 in the next report gives -1.
    // Numeric text is accepted, even with blanks around it. The entry "ligne 6" is no object and
    // is dropped, while the valid entry keeps its line number as the text "5". The text "true"
    // does not set tronque; the JSON boolean does.
    const StockImportReport report = StockImportReportModel::fromJson(
        parse(R"({"crees": "3", "mis_a_jour": 2.7, "erreurs": [{"ligne": 5, "message": "Vide"},
                 "ligne 6"], "tronque": "true"})"));
    // The values stand in the order crees, misAJour, erreurs, totalLignes, limite, tronque. The
    // keys total_lignes and limite are missing here and read as 0.
    EXPECT_EQ(report, (StockImportReport{3, 2, {{"5", "Vide"}}, 0, 0, false}));
    EXPECT_TRUE(report.hasErrors());

    const StockImportReport truncated = StockImportReportModel::fromJson(
        parse(R"({"crees": " 12 ", "mis_a_jour": -1.9, "erreurs": [], "total_lignes": 900,
                 "limite": "500", "tronque": true})"));
    EXPECT_EQ(truncated, (StockImportReport{12, -1, {}, 900, 500, true}));
    EXPECT_FALSE(truncated.hasErrors());  // truncated is not an error

    struct Case {
        const char* json;
        StockStats stats;
    };
    // The values stand as stores, articles, stock value, articles in alert. A count written 3.0
    // reads as 0 here, whereas the import report cuts 2.7 down to 2. The text "7" gives 7. The
    // stock value takes "150.50" as 150.5, but true gives 0.
    const Case cases[] = {
        {R"({"valeur_totale_stock": "150.50", "total_articles": "x"})", {0, 0, 150.5, 0}},
        {R"({"total_magasins": 3, "total_articles": "40", "valeur_totale_stock": 1200.25,
             "articles_en_alerte": 3.0})",
         {3, 40, 1200.25, 0}},
        {R"({"valeur_totale_stock": true, "articles_en_alerte": "7"})", {0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StockStatsModel::fromJson(parse(c.json)), c.stats) << c.json;
    }
}

TEST(StockLabels, MovementTypesAndTheAlertRule) {
    struct Label {
        const char* type;
        const char* fr;
        const char* en;
    };
    // The lookup is exact: "entree" has a label, while "Entree" with a capital has none and comes
    // back as it was sent, the same in both languages. An unknown type is thus still shown instead
    // of vanishing.
    const Label labels[] = {{"entree", "Entrée", "In"},
                            {"sortie", "Sortie", "Out"},
                            {"transfert", "Transfert", "Transfer"},
                            {"ajustement", "Ajustement", "Adjustment"},
                            {"Entree", "Entree", "Entree"},
                            {"", "", ""}};
    // The answer of each lookup is dereferenced twice without a check, so both locales have to
    // exist. The region in fr_FR still leads to the French texts.
    const AppLocalizations& fr = **lookupAppLocalizations(QStringLiteral("fr_FR"));
    const AppLocalizations& en = **lookupAppLocalizations(QStringLiteral("en"));
    for (const Label& l : labels) {
        const QString type = QString::fromUtf8(l.type);
        // The expected labels hold accents in UTF-8; fromLatin1 would turn the é of "Entrée" into
        // two characters.
        EXPECT_EQ(stockMovementTypes.labelOfWire(type, fr), QString::fromUtf8(l.fr));
        EXPECT_EQ(stockMovementTypes.labelOfWire(type, en), QString::fromUtf8(l.en));
    }

    struct Alert {
        double quantite;
        std::optional<double> seuil;
        bool alert;
    };
    // Reaching the threshold is enough: 5 against 5 is an alert, 5.5 is not. Without a threshold
    // there is no alert, even at 0. A threshold of 0 is a real one, so -1 against 0 is an alert.
    const Alert alerts[] = {{5, 5, true}, {5.5, 5, false}, {0, std::nullopt, false}, {-1, 0, true}};
    for (const Alert& a : alerts) {
        StockArticle article;
        article.quantiteActuelle = a.quantite;
        article.quantiteMinimale = a.seuil;
        EXPECT_EQ(article.isInAlert(), a.alert) << a.quantite;
    }
}

TEST(StockQueries, ListAndExportQueries) {
    // An absent value and an empty one differ here: std::nullopt leaves the key out, while
    // QString() sends search with an empty value. In the same way an alert filter of false is sent
    // as "false" and does not mean no filter.
    EXPECT_EQ(StockRemoteDataSource::articlesQuery(std::nullopt, 2, QString()),
              (QueryParams{{"page", "2"}, {"per_page", "15"}, {"search", ""}}));
    EXPECT_EQ(StockRemoteDataSource::articlesQuery(false, 1, std::nullopt),
              (QueryParams{{"page", "1"}, {"per_page", "15"}, {"alerte", "false"}}));

    struct Case {
        const char* format;
        std::optional<QString> search;
        const char* path;
    };
    // Unlike the list query, the export path leaves out an empty search just as it does an absent
    // one. The path is encoded text with a space as +, so a real + has to become %2B, & becomes
    // %26, = becomes %3D, and é its two UTF-8 bytes %C3%A9. A bare & would start a new parameter.
    const Case cases[] = {
        {"csv", std::nullopt, "/stock/articles/export?format=csv"},
        {"csv", QString(), "/stock/articles/export?format=csv"},
        {"xlsx", QStringLiteral("deux mots"),
         "/stock/articles/export?format=xlsx&search=deux+mots"},
        {"csv", QStringLiteral("a&b=c+d é"),
         "/stock/articles/export?format=csv&search=a%26b%3Dc%2Bd+%C3%A9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StockRemoteDataSource::exportPath(QStringLiteral("/stock/articles"),
                                                    QString::fromLatin1(c.format), c.search),
                  QString::fromLatin1(c.path));
    }
}

using StockRepositoryTest = StockFixture;

TEST_F(StockRepositoryTest, ReadsPagesAndSendsTheQueriesAsWritten) {
    // Page 2 of 31 articles at 15 a page holds ids 16 to 30. The arguments after the items are the
    // total, the page and the page size.
    server_.on("GET", "/stock/articles", FakeReply::page(stockArticleList(16, 15), 31, 2, 15));
    server_.on("GET", "/stock/mouvements", FakeReply::page(QJsonArray{}, 0, 1, 15));
    server_.on("GET", "/stock/articles/export", FakeReply::raw(200, "PK", "application/zip"));
    auto repo = repository();

    const Result<PaginatedArticles> page = await(repo->getArticles(true, 2, QString()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->items.size(), 15);
    EXPECT_EQ(page->items.first().id, 16);
    EXPECT_EQ(page->total, 31);
    EXPECT_EQ(page->page, 2);
    // An empty page is a success without items, not a failure. No page is given, and the query
    // checked below shows that page 1 is asked for.
    const Result<PaginatedMouvements> none = await(repo->getMouvements(7));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->items.isEmpty());
    EXPECT_EQ(none->total, 0);
    EXPECT_EQ(await(repo->downloadArticlesExport("xlsx", QStringLiteral("deux mots"))),
              QByteArray("PK"));

    // The queries are compared as lists, so the order of the parameters counts as well as their
    // values. They are recorded decoded: the export's search appears as "deux mots", with its
    // space.
    EXPECT_EQ(server_.requestsTo("GET", "/stock/articles").first().query,
              (QList<QPair<QString, QString>>{
                  {"page", "2"}, {"per_page", "15"}, {"alerte", "true"}, {"search", ""}}));
    EXPECT_EQ(
        server_.requestsTo("GET", "/stock/mouvements").first().query,
        (QList<QPair<QString, QString>>{{"page", "1"}, {"per_page", "15"}, {"article_id", "7"}}));
    EXPECT_EQ(server_.requestsTo("GET", "/stock/articles/export").first().query,
              (QList<QPair<QString, QString>>{{"format", "xlsx"}, {"search", "deux mots"}}));
}

// Two texts compete for a failure: the operation's own words and the server's message. A refusal
// without a message gets the operation's words, while a refused create or delete passes the
// server's message on. An error status gives the status and route for a list or a create, but the
// server's message for an import or an export.
TEST_F(StockRepositoryTest, EachOperationWordsItsFailures) {
    using Call = std::function<std::optional<Failure>(StockRepositoryImpl&)>;
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        FakeReply reply;
        Call call;
        // A null message marks a row that must succeed. QString() is null, whereas a literal, even
        // an empty one, is not, so the two cannot be mixed up.
        QString message;
    };
    // This reply has status 200, so only success false in its body makes it a failure. The next
    // one, down, fails by its status and brings a message that the articles list leaves out of its
    // text.
    const FakeReply refused = FakeReply::json(200, QJsonObject{{"success", false}});
    const FakeReply down = FakeReply::failure(500, QStringLiteral("Base indisponible"));
    const QJsonObject ok{{"success", true}};
    const Case cases[] = {
        {"articles refused", "GET", "/stock/articles", refused,
         [](auto& r) { return failureOf(await(r.getArticles(std::nullopt, 1, std::nullopt))); },
         "Erreur lors du chargement des articles"},
        {"articles error status", "GET", "/stock/articles", down,
         [](auto& r) { return failureOf(await(r.getArticles(std::nullopt, 1, std::nullopt))); },
         "Erreur: Réponse du serveur avec le statut 500 (GET /stock/articles)"},
        {"articles without pagination", "GET", "/stock/articles",
         FakeReply::envelope(stockArticleList(1, 2)),
         [](auto& r) { return failureOf(await(r.getArticles(std::nullopt, 1, std::nullopt))); },
         "Erreur: pagination absente"},
        {"articles with an unreadable one", "GET", "/stock/articles",
         FakeReply::page(QJsonArray{QJsonObject{{"id", 1}, {"libelle", 3}}}, 1, 1, 15),
         [](auto& r) { return failureOf(await(r.getArticles(std::nullopt, 1, std::nullopt))); },
         "Erreur: élément de liste mal formé"},
        {"stores refused", "GET", "/stock/magasins", refused,
         [](auto& r) { return failureOf(await(r.getMagasins(1))); },
         "Erreur lors du chargement des magasins"},
        {"movements refused", "GET", "/stock/mouvements", refused,
         [](auto& r) { return failureOf(await(r.getMouvements(3))); },
         "Erreur lors du chargement des mouvements"},
        {"article refused", "GET", "/stock/articles/9", refused,
         [](auto& r) { return failureOf(await(r.getArticle(9))); }, "Article introuvable"},
        {"alerts refused", "GET", "/stock/articles/alerte", refused,
         [](auto& r) { return failureOf(await(r.getArticlesEnAlerte())); },
         "Erreur lors du chargement des articles en alerte"},
        {"stats refused", "GET", "/stock/magasins/stats", refused,
         [](auto& r) { return failureOf(await(r.getMagasinsStats())); },
         "Erreur lors du chargement des statistiques"},
        {"create refused with a message", "POST", "/stock/articles",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Magasin fermé "}}),
         [](auto& r) {
             // The message keeps its trailing blank here, whereas the import rows further down
             // expect theirs trimmed.
             return failureOf(await(r.createArticle({{"libelle", "A"}})));
         },
         "Magasin fermé "},
        {"create refused", "POST", "/stock/mouvements", refused,
         [](auto& r) {
             return failureOf(await(r.createMouvement({{"article_id", 1}})));
         },
         "Erreur lors de la création"},
        {"update refused", "PUT", "/stock/magasins/4", refused,
         [](auto& r) {
             return failureOf(await(r.updateMagasin(4, {{"libelle", "B"}})));
         },
         "Erreur lors de la mise à jour"},
        {"create error status", "POST", "/stock/articles",
         FakeReply::failure(422, "Données invalides"),
         [](auto& r) {
             // In the rows after this one, a delete succeeds on a 204 without a body as well as on
             // success true. An import with success true still fails when its data is null or
             // missing, because there is then no report to return.
             return failureOf(await(r.createArticle({{"libelle", "A"}})));
         },
         "Erreur: Réponse du serveur avec le statut 422 (POST /stock/articles)"},
        {"delete refused in a 2xx", "DELETE", "/stock/articles/5",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Article utilisé"}}),
         [](auto& r) { return failureOf(await(r.deleteArticle(5))); }, "Article utilisé"},
        {"delete refused without message", "DELETE", "/stock/magasins/5", refused,
         [](auto& r) { return failureOf(await(r.deleteMagasin(5))); },
         "Erreur lors de la suppression"},
        {"delete with no body", "DELETE", "/stock/magasins/6", FakeReply::empty(204),
         [](auto& r) { return failureOf(await(r.deleteMagasin(6))); }, QString()},
        {"delete with success", "DELETE", "/stock/articles/6", FakeReply::json(200, ok),
         [](auto& r) { return failureOf(await(r.deleteArticle(6))); }, QString()},
        {"import rejected", "POST", "/stock/articles/import",
         FakeReply::failure(422, "  Fichier vide  "),
         [](auto& r) { return failureOf(await(r.importArticles("x", "a.csv"))); }, "Fichier vide"},
        {"import without report", "POST", "/stock/magasins/import",
         FakeReply::json(200, QJsonObject{{"success", true}, {"data", QJsonValue::Null}}),
         [](auto& r) { return failureOf(await(r.importMagasins("x", "m.csv"))); },
         "Échec de l'import"},
        {"import without report but a message", "POST", "/stock/articles/import",
         FakeReply::json(200, QJsonObject{{"success", true}, {"message", " Ligne 1 vide "}}),
         [](auto& r) { return failureOf(await(r.importArticles("x", "a.csv"))); }, "Ligne 1 vide"},
        {"export error status", "GET", "/stock/articles/export", down,
         [](auto& r) {
             // The template row that follows fails although its status is 200: an empty body is
             // not accepted as a file.
             return failureOf(await(r.downloadArticlesExport("csv", QStringLiteral("toner"))));
         },
         "Base indisponible"},
        {"template empty", "GET", "/stock/magasins/template", FakeReply::raw(200, "", "text/csv"),
         [](auto& r) { return failureOf(await(r.downloadMagasinsTemplate())); },
         "Erreur lors du téléchargement du modèle: Réponse vide pour /stock/magasins/template (GET "
         "/stock/magasins/template)"},
    };
    auto repo = repository();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one server, so a new reply for the same method and path has to replace
        // the earlier one, as happens with the four for the articles list. Hence each reply is set
        // right before its call.
        server_.on(c.method, c.path, c.reply);
        const std::optional<Failure> failure = c.call(*repo);
        if (c.message.isNull()) {
            EXPECT_FALSE(failure);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message(), c.message);
        // A refusal sent with status 200 is a server failure too, not a network one.
        EXPECT_EQ(failure->kind(), FailureKind::server);
    }
}

TEST_F(StockRepositoryTest, AnImportSendsTheFileAndReadsItsReport) {
    server_.on("POST", "/stock/articles/import",
               FakeReply::envelope(QJsonObject{
                   {"crees", 2},
                   {"mis_a_jour", 1},
                   {"erreurs", QJsonArray{QJsonObject{{"ligne", 4}, {"message", "Vide"}}}},
                   {"total_lignes", 4},
                   {"limite", 500},
                   {"tronque", false}}));
    auto repo = repository();
    const Result<StockImportReport> report =
        await(repo->importArticles("libelle\nA\n", QStringLiteral("articles.csv")));
    ASSERT_TRUE(report);
    // The line number arrives as the number 4 and is kept as text.
    EXPECT_EQ(*report, (StockImportReport{2, 1, {{"4", "Vide"}}, 4, 500, false}));
    // The file travels as a single part named fichier, with its bytes unchanged down to the last
    // line break.
    const RecordedRequest sent = server_.requestsTo("POST", "/stock/articles/import").first();
    ASSERT_EQ(sent.parts.size(), 1);
    EXPECT_EQ(sent.parts[0].name, "fichier");
    EXPECT_EQ(sent.parts[0].fileName, "articles.csv");
    EXPECT_EQ(sent.parts[0].bytes, "libelle\nA\n");
}

TEST_F(StockRepositoryTest, WritesWithoutNetworkAreQueuedOnlyWhileOffline) {
    // The client cannot reach a server while connectivity_ still says online, which keeps the two
    // conditions apart: a write that fails while online is a plain network failure and is not
    // queued.
    auto repo = repository(false);
    // The device is online: the server is down, nothing is queued and nobody is told it was.
    const Result<StockArticle> online = await(repo->createArticle({{"libelle", "A"}}));
    ASSERT_FALSE(online);
    EXPECT_EQ(online.error(), NetworkFailure{});
    const Result<PaginatedArticles> read = await(repo->getArticles(std::nullopt, 1, std::nullopt));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message(), "Pas de connexion internet");
    EXPECT_EQ(await(sync_->getPendingCount()), 0);

    // The repository built above picks this up through the shared connectivity_, so no new one is
    // needed.
    connectivity_->setOnline(false);
    struct Case {
        std::function<std::optional<Failure>()> call;
        const char* queued;
    };
    // The calls capture repo by reference and run only in the loop below, once the device is
    // offline.
    const Case cases[] = {
        {[&] {
             return failureOf(await(repo->createArticle({{"libelle", "A"}})));
         },
         "Article mis en file d'attente pour synchronisation"},
        {[&] {
             return failureOf(await(repo->updateMagasin(3, {{"libelle", "B"}})));
         },
         "Magasin mis en file d'attente pour synchronisation"},
        {[&] {
             return failureOf(await(repo->createMouvement({{"article_id", 1}})));
         },
         "Mouvement mis en file d'attente pour synchronisation"},
        {[&] { return failureOf(await(repo->deleteArticle(8))); },
         "Suppression mise en file d'attente pour synchronisation"},
    };
    for (const Case& c : cases) {
        const std::optional<Failure> failure = c.call();
        ASSERT_TRUE(failure);
        // A queued write is reported as a failure as well, since there is no answer from the
        // server to return; OfflineFailure is what tells it apart.
        EXPECT_EQ(*failure, OfflineFailure(QString::fromUtf8(c.queued)));
    }
    // A file cannot be queued.
    const Result<StockImportReport> import = await(repo->importArticles("x", "a.csv"));
    ASSERT_FALSE(import);
    EXPECT_EQ(import.error().kind(), FailureKind::network);
    // One entry for each row of the table; neither the online create nor the import added any.
    EXPECT_EQ(await(sync_->getPendingCount()), 4);
}

}  // namespace
