/*
 * Runs the real stock repository over HTTP against a seeded fake server, so the answers come from
 * stored rows instead of scripted replies. SetUp starts the server, fills it and opens sessions
 * for two accounts; as() then builds a repository whose requests carry one account's token through
 * BearerApiClient. The tests compare endpoints with one another, or read a value before and after
 * a write. The last test uses no fixture and counts the rows of a seeded table directly.
 */
#include "stock_fixture.h"
#include "support/coro.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"

namespace {

// Every request carries the token of a signed-in account.
class BearerApiClient final : public ApiClient {
  public:
    BearerApiClient(std::shared_ptr<ApiClient> inner, QByteArray token)
        : inner_(std::move(inner)), token_(std::move(token)) {}
    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) override {
        // The request is taken by value, so the header goes on this copy before it is moved to the
        // inner client, whose task is returned as it is.
        request.setHeader("Authorization", "Bearer " + token_);
        return inner_->send(std::move(request));
    }

  private:
    std::shared_ptr<ApiClient> inner_;
    QByteArray token_;
};

// The seeded world's stock, as the national administrator (every stock right) or a technician
// (none) reaches it.
class StockFakeModule : public StockFixture {
  protected:
    void SetUp() override {
        // The base comes first because it starts server_ listening.
        StockFixture::SetUp();
        world_ = FakeSeedData::install(server_);
        // Only these two ids get a token. For another id, as() would find an empty one in tokens_
        // and send a bare "Bearer ".
        for (const int id : {1, 3}) {
            const FakeTokenAuthority::Tokens tokens = server_.tokens().issue();
            world_->accounts().openSession(id, tokens.access, tokens.refresh);
            tokens_.insert(id, tokens.access.toUtf8());
        }
    }

    // As the account of that id.
    std::shared_ptr<StockRepositoryImpl> as(int account) {
        auto client =
            std::make_shared<BearerApiClient>(StockFixture::client(), tokens_.value(account));
        // No SyncService is passed and repositoryOver() is not used, so the fixture's database_
        // and sync_ stay null in these tests.
        return std::make_shared<StockRepositoryImpl>(
            std::make_shared<StockRemoteDataSource>(client), nullptr, AppLogger::instance());
    }

    std::shared_ptr<FakeWorld> world_;
    QHash<int, QByteArray> tokens_;
};

TEST_F(StockFakeModule, AlertsAndStatisticsAreTheRowsCounted) {
    auto repo = as(1);
    const Result<PaginatedArticles> alerts = await(repo->getArticles(true, 1, QString()));
    const Result<QList<StockArticle>> alertList = await(repo->getArticlesEnAlerte());
    const Result<StockStats> stats = await(repo->getArticlesStats());
    const Result<PaginatedArticles> all = await(repo->getArticles(std::nullopt, 1, std::nullopt));
    // Checked together before use, because the lines below dereference all four results.
    ASSERT_TRUE(alerts && alertList && stats && all);
    // Without an alert in the seed the loop would check nothing and the equal counts would prove
    // little.
    ASSERT_GT(alerts->total, 0);
    for (const StockArticle& a : alerts->items) {
        EXPECT_TRUE(a.isInAlert()) << a.libelle.toStdString();
        EXPECT_TRUE(a.magasin.has_value());
    }
    // The paged query's total is compared with the full alert list, not with its own items, which
    // stop at one page. The statistics then have to give the same number.
    EXPECT_EQ(alerts->total, alertList->size());
    EXPECT_EQ(stats->articlesEnAlerte, alerts->total);
    EXPECT_EQ(stats->totalArticles, all->total);
    EXPECT_EQ(stats->totalMagasins, 3);
    EXPECT_GT(stats->valeurTotaleStock, 0);
    // A total of 40 would give 15 items on the first page, a total of 9 would give 9.
    EXPECT_EQ(all->items.size(), std::min(all->total, 15));

    // The search ignores case: "toner" finds labels spelled "Toner", and contains() below checks
    // that exact spelling.
    const Result<PaginatedArticles> toner = await(repo->getArticles(std::nullopt, 1, "toner"));
    ASSERT_TRUE(toner);
    ASSERT_GT(toner->total, 0);
    for (const StockArticle& a : toner->items) {
        EXPECT_TRUE(a.libelle.contains(QStringLiteral("Toner"))) << a.libelle.toStdString();
    }
}

TEST_F(StockFakeModule, MovementsChangeTheQuantityTheServerReports) {
    auto repo = as(1);
    const Result<PaginatedMouvements> history = await(repo->getMouvements(1));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->items.size(), 15);
    EXPECT_EQ(history->total, 18);
    // The newest movement comes first, so its stock after the movement must be the quantity the
    // article has now. With 18 movements at 15 a page, the oldest 3 are left for page 2.
    EXPECT_EQ(history->items.first().stockApres, await(repo->getArticle(1))->quantiteActuelle);

    // Read from the server rather than written as a number, so the checks hold for other seeds as
    // long as 5 units can be taken out and 1000 cannot.
    const double before = await(repo->getArticle(2))->quantiteActuelle;
    const Result<StockMouvement> out =
        await(repo->createMouvement({{"article_id", 2}, {"type", "sortie"}, {"quantite", 5}}));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->stockAvant, before);
    EXPECT_EQ(out->stockApres, before - 5);
    EXPECT_EQ(out->realiseParNom, "Awa Kouassi");
    EXPECT_EQ(await(repo->getArticle(2))->quantiteActuelle, before - 5);

    // More than the stock holds is refused and changes nothing.
    const Result<StockMouvement> tooMuch =
        await(repo->createMouvement({{"article_id", 2}, {"type", "sortie"}, {"quantite", 1000}}));
    ASSERT_FALSE(tooMuch);
    // The status in the text tells a rejected quantity from missing rights, which give 403.
    EXPECT_TRUE(tooMuch.error().message().contains("422"));
    EXPECT_EQ(await(repo->getArticle(2))->quantiteActuelle, before - 5);

    // A transfer reaches the destination's article of the same reference.
    const StockArticle source = *await(repo->getArticle(9));  // HP-305-BK in store 2
    const Result<StockMouvement> transfer =
        await(repo->createMouvement({{"article_id", 9},
                                     {"type", "transfert"},
                                     {"quantite", 3},
                                     {"magasin_source_id", 2},
                                     {"magasin_destination_id", 1}}));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->magasinDestination, "Magasin central Abidjan");
    EXPECT_EQ(await(repo->getArticle(9))->quantiteActuelle, source.quantiteActuelle - 3);
    // Nothing has touched article 1 since history was read, so the first stockApres still stands
    // for its quantity before the transfer. If that was 20, it must now be 23.
    EXPECT_EQ(await(repo->getArticle(1))->quantiteActuelle, history->items.first().stockApres + 3);

    // A store that still holds articles stays.
    EXPECT_FALSE(await(repo->deleteMagasin(1)));
}

TEST_F(StockFakeModule, ImportsReportEachLineAndExportsFollowTheSearch) {
    auto repo = as(1);
    const QByteArray csv =
        "libelle;reference;magasin_id;quantite_actuelle\n"
        "Tapis de souris;TAP-01;1;30\n"
        "Souris USB optique;SOU-USB;1;25\n"
        ";X;1;2\n"
        "Écran 24 pouces;ECR-24;9;1\n";
    const Result<StockImportReport> report = await(repo->importArticles(csv, "articles.csv"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->crees, 1);
    EXPECT_EQ(report->misAJour, 1);
    EXPECT_EQ(report->totalLignes, 4);
    EXPECT_FALSE(report->tronque);
    EXPECT_EQ(report->erreurs, (QList<StockImportError>{{"4", "Le libellé est obligatoire"},
                                                        {"5", "Magasin introuvable"}}));
    EXPECT_EQ(await(repo->getArticle(6))->quantiteActuelle, 25);  // SOU-USB of store 1

    const Result<QByteArray> exported =
        await(repo->downloadArticlesExport("csv", QStringLiteral("tapis")));
    ASSERT_TRUE(exported);
    // Trimming drops the final line break, which split() would turn into an empty last element.
    // What stays is the header and one match, the article imported above.
    const QList<QByteArray> lines = exported->trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains("Tapis de souris"));
    EXPECT_TRUE(await(repo->downloadMagasinsTemplate())->startsWith("libelle;adresse"));
}

TEST_F(StockFakeModule, AnAccountWithoutStockRightsIsRefused) {
    // This account has a session like the other one, so the refusal is about its rights.
    auto repo = as(3);
    const Result<PaginatedArticles> list = await(repo->getArticles(std::nullopt, 1, std::nullopt));
    ASSERT_FALSE(list);
    EXPECT_TRUE(list.error().message().contains("403"));
    EXPECT_FALSE(await(repo->createMagasin({{"libelle", "Dépôt"}})));
}

TEST(StockFakeModuleSize, ASwitchSeedsALongList) {
    // Has to be set before install(), which reads it while seeding. It is removed right after,
    // because the environment belongs to the whole process and would change the seed of later
    // tests.
    qputenv("KORVANE_FAKE_STOCK_ARTICLES", "1000");
    FakeApiServer server;
    const std::shared_ptr<FakeWorld> world = FakeSeedData::install(server);
    qunsetenv("KORVANE_FAKE_STOCK_ARTICLES");
    // The table is read straight from the world, so this server never has to listen.
    EXPECT_EQ(world->table(QStringLiteral("stock_articles")).size(), 1000);
}

}  // namespace
