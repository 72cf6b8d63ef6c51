/*
 * Runs the article, store and movement notifiers against the fixture's fake server and checks both
 * the state they publish and the requests they send. A test registers replies by method and path,
 * starts a load or a write, then waits for its coroutine with `await`; a reply registered again
 * for the same path replaces the earlier one. Articles and stores read one shared filter object,
 * so a filter set on it shapes the next load or export. Overlapping calls come from holding a task
 * while another runs, and delayed replies decide which answer arrives last.
 */
#include "features/auth/domain/session_source.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/stock_filter_notifier.h"
#include "stock_fixture.h"
#include "support/coro.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Builds stores with consecutive ids starting at `from`: `magasinList(16, 15)` gives 16 to 30. The
// ids let a test tell which page an entry came from.
QJsonArray magasinList(int from, int count) {
    QJsonArray list;
    for (int id = from; id < from + count; ++id) {
        list.append(QJsonObject{{"id", id}, {"libelle", QStringLiteral("Magasin %1").arg(id)}});
    }
    return list;
}

// Keeps the list's order and leaves the ids optional, so one comparison checks content and order
// together, and an article without an id shows up as an empty entry instead of vanishing.
QList<std::optional<int>> idsOf(const QList<StockArticle>& articles) {
    QList<std::optional<int>> ids;
    for (const StockArticle& a : articles) {
        ids.append(a.id);
    }
    return ids;
}

QList<std::optional<int>> idsOf(const QList<StockMouvement>& mouvements) {
    QList<std::optional<int>> ids;
    for (const StockMouvement& m : mouvements) {
        ids.append(m.id);
    }
    return ids;
}

// The signed-in user as a test sets it.
class StockTestSession final : public SessionSource {
  public:
    std::optional<UserSession> currentSession() const override { return session_; }
    // The context object is ignored and no listener is ever removed, so whatever listens here must
    // still exist at each later `signIn`. Registering does not call the listener; the current user
    // has to be read through `currentSession`.
    void listenSession(QObject*, Listener listener) override {
        listeners_.append(std::move(listener));
    }
    QCoro::Task<void> refreshSession() override { co_return; }
    // Stores the new session before telling the listeners, so one that asks `currentSession` from
    // inside its callback already gets the new user. The listeners run within this call, which is
    // why a test can check their effect on the next line without awaiting.
    void signIn(int id) {
        UserSession s;
        s.id = id;
        session_ = s;
        for (const Listener& l : listeners_) {
            l(session_);
        }
    }

  private:
    std::optional<UserSession> session_;
    QList<Listener> listeners_;
};

// Gives each test a repository on the fake server and a filter of its own. GoogleTest builds a new
// fixture object per test, so a search or an alert filter set in one test does not reach the next.
class StockNotifierTest : public StockFixture {
  protected:
    void SetUp() override {
        // The base set-up goes first because the repository is asked from it on the next line.
        StockFixture::SetUp();
        repository_ = repository();
    }

    std::shared_ptr<StockRepositoryImpl> repository_;
    std::shared_ptr<StockFilterNotifier> filter_ = std::make_shared<StockFilterNotifier>();
};

// Probes both sides of the page boundary: with 15 per page, a total of 15 is complete after the
// first load, while 16 leaves one entry for page 2.
TEST_F(StockNotifierTest, FurtherPagesComeOnlyWhileTheServerHasMore) {
    struct Case {
        int total;
        bool fetches;
    };
    for (const Case c : {Case{15, false}, Case{16, true}}) {
        SCOPED_TRACE(c.total);
        // The server is shared by both cases, so its record is emptied first; otherwise the second
        // case would count the first one's request too and find 3 instead of 2.
        server_.clearRequests();
        server_.on("GET", "/stock/articles", [c](const RecordedRequest& r) {
            const int page = r.queryValue("page")->toInt();
            // Page 1 holds ids 1 to 15 and page 2 holds id 16 alone, so the last id shows that the
            // further page was added behind the first.
            return FakeReply::page(stockArticleList(page == 1 ? 1 : 16, page == 1 ? 15 : 1),
                                   c.total, page, 15);
        });
        ArticleNotifier notifier(repository_, filter_);
        await(notifier.loadArticles());
        await(notifier.loadMoreArticles());
        const QList<RecordedRequest> asked = server_.requestsTo("GET", "/stock/articles");
        ASSERT_EQ(asked.size(), c.fetches ? 2 : 1);
        EXPECT_EQ(notifier.state().articles.size(), c.fetches ? 16 : 15);
        if (c.fetches) {
            EXPECT_EQ(asked[1].queryValue("page"), "2");
            EXPECT_EQ(notifier.state().currentPage, 2);
            EXPECT_EQ(notifier.state().articles.last().id, 16);
        }
    }

    // Stores: page 2 of 30 is the last; of 31 there is a third.
    for (const int total : {30, 31}) {
        server_.clearRequests();
        server_.on("GET", "/stock/magasins", [total](const RecordedRequest& r) {
            const int page = r.queryValue("page")->toInt();
            // The first id of a page is `page * 15 - 14`: 1, 16 and 31 for pages 1, 2 and 3. The
            // third page carries a single store, which makes 31 in all.
            return FakeReply::page(magasinList(page * 15 - 14, page < 3 ? 15 : 1), total, page, 15);
        });
        MagasinNotifier notifier(repository_, filter_);
        await(notifier.loadMagasins());
        await(notifier.loadMoreMagasins());
        // With a total of 30 this call finds 30 stores loaded and sends nothing; with 31 it
        // fetches page 3. The request counts below, 2 and 3, tell the two apart.
        await(notifier.loadMoreMagasins());
        EXPECT_EQ(server_.requestsTo("GET", "/stock/magasins").size(), total == 30 ? 2 : 3);
        EXPECT_EQ(notifier.state().magasins.size(), total == 30 ? 30 : 31);
    }
}

// Guards `loadMoreArticles` against running twice at once and against losing what is loaded when
// the server fails.
TEST_F(StockNotifierTest, TwoCallsFetchOnePageAndAFailedOneKeepsTheList) {
    server_.on("GET", "/stock/articles", FakeReply::page(stockArticleList(1, 15), 40, 1, 15));
    ArticleNotifier notifier(repository_, filter_);
    await(notifier.loadArticles());

    // The delay keeps the first call open while the second is made; with an immediate answer the
    // two calls might not overlap and the test would prove nothing.
    server_.on("GET", "/stock/articles",
               FakeReply::page(stockArticleList(16, 15), 40, 2, 15).after(100ms));
    auto first = notifier.loadMoreArticles();
    // The call has already run up to its first wait when it returns its task, so the flag is set
    // before anything is awaited.
    EXPECT_TRUE(notifier.state().isLoadingMore);
    await(notifier.loadMoreArticles());
    await(std::move(first));
    // One request for page 1 and one for page 2: the second call ended without asking the server,
    // and the 15 new articles were added once, giving 30 and not 45.
    EXPECT_EQ(server_.requestsTo("GET", "/stock/articles").size(), 2);
    EXPECT_EQ(notifier.state().articles.size(), 30);
    EXPECT_FALSE(notifier.state().isLoadingMore);

    // 30 of 40 articles are loaded, so a third page is still due and this call does reach the
    // server.
    server_.on("GET", "/stock/articles", FakeReply::failure(500, "Panne"));
    await(notifier.loadMoreArticles());
    EXPECT_EQ(notifier.state().articles.size(), 30);
    // The page number stays at 2 after the failure, so it still matches the 30 articles held and
    // the next attempt can ask for page 3 again.
    EXPECT_EQ(notifier.state().currentPage, 2);
    EXPECT_FALSE(notifier.state().isLoadingMore);
    // The reply's own text, "Panne", is not what the state holds for a 500: the message is built
    // from the status and the request. The refused import further down, a 422, does show the
    // server's text.
    EXPECT_EQ(notifier.state().errorMessage,
              "Erreur: Réponse du serveur avec le statut 500 (GET /stock/articles)");
}

TEST_F(StockNotifierTest, NoLateAnswerReplacesOrExtendsANewerList) {
    // The first search answers last; the list is the second search's.
    server_.on("GET", "/stock/articles", [](const RecordedRequest& r) {
        // The reply is chosen by the search it was asked with: "enc" gets ids from 100 after 300
        // ms, anything else gets ids from 1 at once. The first id in the list therefore names the
        // search it belongs to.
        const bool old = r.queryValue("search") == "enc";
        return FakeReply::page(stockArticleList(old ? 100 : 1, 15), 40, 1, 15)
            .after(old ? 300ms : 0ms);
    });
    ArticleNotifier notifier(repository_, filter_);
    filter_->setSearch(QStringLiteral("enc"));
    // Has to start between the two `setSearch` calls, since its request must carry the first
    // search and still be open when the second load begins.
    auto older = notifier.loadArticles();
    filter_->setSearch(QStringLiteral("encre"));
    await(notifier.loadArticles());
    // The older task is awaited before the checks so that its late answer has arrived and had its
    // chance to overwrite the list. Checking earlier would pass for the wrong reason.
    await(std::move(older));
    EXPECT_EQ(notifier.state().articles.first().id, 1);
    EXPECT_FALSE(notifier.state().isLoading);

    // A further page of the list that was then loaded again is dropped.
    server_.on("GET", "/stock/articles", [](const RecordedRequest& r) {
        // Now the further page is the slow one. Its ids start at 500, and page 1 answers at once,
        // so the reload is finished long before page 2 comes in.
        const int page = r.queryValue("page")->toInt();
        return FakeReply::page(stockArticleList(page == 1 ? 1 : 500, 15), 40, page, 15)
            .after(page == 1 ? 0ms : 300ms);
    });
    auto more = notifier.loadMoreArticles();
    filter_->setAlerte(true);
    await(notifier.loadArticles());
    await(std::move(more));
    // 15 and not 30: the late page was asked for the list without the alert filter, and adding it
    // would mix two result sets. The page number stays at 1 for the same reason.
    EXPECT_EQ(notifier.state().articles.size(), 15);
    EXPECT_EQ(notifier.state().currentPage, 1);
    EXPECT_FALSE(notifier.state().isLoadingMore);
    // Requests are recorded in the order they were sent, so the last one is the reload, and it
    // carries the alert filter set just before it.
    EXPECT_EQ(server_.requestsTo("GET", "/stock/articles").last().queryValue("alerte"), "true");
}

// Follows one list through a create, an update and two deletions without loading it again, so
// every change seen here was made by the notifier from the server's answer. The steps build on
// each other: the list and its total carry over from one to the next.
TEST_F(StockNotifierTest, WritesPatchTheLoadedList) {
    server_.on("GET", "/stock/articles", FakeReply::page(stockArticleList(1, 3), 3, 1, 15));
    server_.on("POST", "/stock/articles", FakeReply::envelope(stockArticleJson(50), 201));
    server_.on("PUT", "/stock/articles/2",
               FakeReply::envelope(stockArticleJson(2, 1, QStringLiteral("Renommé"))));
    server_.on("DELETE", "/stock/articles/99", FakeReply::empty(204));
    server_.on("DELETE", "/stock/articles/3",
               FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Utilisé"}}));
    ArticleNotifier notifier(repository_, filter_);
    await(notifier.loadArticles());

    EXPECT_TRUE(await(notifier.createArticle({{"libelle", "Nouveau"}})));
    // The new article goes in front, whatever its id, and the total rises from 3 to 4 with it.
    EXPECT_EQ(idsOf(notifier.state().articles), (QList<std::optional<int>>{50, 1, 2, 3}));
    EXPECT_EQ(notifier.state().total, 4);

    EXPECT_TRUE(await(notifier.updateArticle(2, {{"libelle", "Renommé"}})));
    // Article 2 sits at index 2, because article 50 now holds the first place: 50, 1, 2, 3. The
    // selected article takes the same new value, so a detail view and the list agree.
    EXPECT_EQ(notifier.state().articles[2].libelle, "Renommé");
    EXPECT_EQ(notifier.state().selectedArticle->libelle, "Renommé");

    // An article that is not in the loaded pages still leaves the server's count.
    EXPECT_TRUE(await(notifier.deleteArticle(99)));
    EXPECT_EQ(notifier.state().articles.size(), 4);
    // Down from 4 to 3 although no loaded article went away: the total counts what the server
    // holds, not what has been fetched.
    EXPECT_EQ(notifier.state().total, 3);

    // A deletion the server refuses in a 2xx leaves the list as it was.
    EXPECT_FALSE(await(notifier.deleteArticle(3)));
    EXPECT_EQ(notifier.state().articles.size(), 4);
    EXPECT_EQ(notifier.state().total, 3);
    // The message of the refused envelope becomes the error text as it stands.
    EXPECT_EQ(notifier.state().errorMessage, "Utilisé");
}

TEST_F(StockNotifierTest, ImportsAndDownloadsEndTheirBusyFlagAndExportsFollowTheSearchOnly) {
    ArticleNotifier articles(repository_, filter_);
    MagasinNotifier magasins(repository_, filter_);
    server_.on("POST", "/stock/articles/import", FakeReply::failure(422, " Fichier illisible "));
    QList<bool> importing;
    auto subscription =
        articles.listen([&importing](const ArticleState& s) { importing.append(s.isImporting); });
    EXPECT_FALSE(await(articles.importArticles("x", "a.xlsx")));
    // Exactly two states are published, the start and the end, so the flag also falls when the
    // import fails.
    EXPECT_EQ(importing, (QList<bool>{true, false}));
    // The spaces around the server's message are trimmed off.
    EXPECT_EQ(articles.state().errorMessage, "Fichier illisible");

    server_.on("POST", "/stock/magasins/import",
               FakeReply::envelope(QJsonObject{{"crees", 1}, {"erreurs", QJsonArray{}}}));
    const std::optional<StockImportReport> report = await(magasins.importMagasins("x", "m.csv"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->crees, 1);
    EXPECT_FALSE(magasins.state().isImporting);

    server_.on("GET", "/stock/articles/export", FakeReply::raw(200, "csv", "text/csv"));
    server_.on("GET", "/stock/magasins/export", FakeReply::raw(200, "csv", "text/csv"));
    // Set on purpose before the exports: the alert filter must not appear in the queries checked
    // below, while the search must.
    filter_->setAlerte(true);
    filter_->setSearch(QStringLiteral("toner noir"));
    EXPECT_EQ(await(articles.downloadArticlesExport("csv")), QByteArray("csv"));
    EXPECT_EQ(await(magasins.downloadMagasinsExport("xlsx")), QByteArray("csv"));
    EXPECT_FALSE(articles.state().errorMessage);  // a download starts by clearing it
    EXPECT_FALSE(articles.state().isDownloading);
    // The whole query is compared, order included, so an added page, alert or other parameter
    // would fail the test as well.
    EXPECT_EQ(server_.requestsTo("GET", "/stock/articles/export").first().query,
              (QList<QPair<QString, QString>>{{"format", "csv"}, {"search", "toner noir"}}));
    EXPECT_EQ(server_.requestsTo("GET", "/stock/magasins/export").first().query,
              (QList<QPair<QString, QString>>{{"format", "xlsx"}, {"search", "toner noir"}}));
}

TEST_F(StockNotifierTest, AnArticlesHistoryNeverShowsAnotherArticlesMovements) {
    server_.on("GET", "/stock/mouvements", [](const RecordedRequest& r) {
        const int article = r.queryValue("article_id")->toInt();
        if (article == 3) {
            return FakeReply::json(200, QJsonObject{{"success", false}});
        }
        QJsonArray list;
        for (int n = 0; n < 15; ++n) {
            // Ids are derived from the article: article 2 gets 200 to 214, article 1 gets 100 to
            // 114. No movement can be mistaken for another article's.
            list.append(stockMouvementJson(article * 100 + n, article));
        }
        // The page carries 15 movements but reports 18, the figure a recorded movement later
        // raises to 19. Only article 1 answers late.
        return FakeReply::page(list, 18, 1, 15).after(article == 1 ? 300ms : 0ms);
    });
    server_.on("POST", "/stock/mouvements", [](const RecordedRequest& r) {
        // Echoes the article of the request with an id from 900 up, so 902 belongs to article 2
        // and 905 to article 5, clear of the ids in the lists.
        const int article = r.json["article_id"].toInt();
        return FakeReply::envelope(stockMouvementJson(900 + article, article), 201);
    });
    MouvementNotifier notifier(repository_);
    await(notifier.loadMouvements(2));
    EXPECT_EQ(notifier.state().mouvements.size(), 15);
    EXPECT_EQ(
        server_.requestsTo("GET", "/stock/mouvements").first().query,
        (QList<QPair<QString, QString>>{{"page", "1"}, {"per_page", "15"}, {"article_id", "2"}}));

    // Another article: empty at once, and after its failed load.
    QList<MouvementState> seen;
    auto subscription = notifier.listen([&seen](const MouvementState& s) { seen.append(s); });
    await(notifier.loadMouvements(3));
    // Two states in all: loading, then failed. The first is already empty, so article 2's 15
    // movements are not shown under article 3 even while it loads.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].isLoading);
    EXPECT_TRUE(seen[0].mouvements.isEmpty());
    EXPECT_EQ(seen[0].articleId, 3);
    EXPECT_TRUE(seen[1].mouvements.isEmpty());
    // The refusal carries no message, so the notifier's own text is used.
    EXPECT_EQ(seen[1].errorMessage, "Erreur lors du chargement des mouvements");

    // A slow answer for an article the user has left does not land on the next one.
    auto slow = notifier.loadMouvements(1);
    await(notifier.loadMouvements(2));
    // Awaited after the second load so that article 1's answer, due at 300 ms, has come in before
    // the state is checked.
    await(std::move(slow));
    EXPECT_EQ(notifier.state().articleId, 2);
    EXPECT_EQ(notifier.state().mouvements.first().articleId, 2);

    // A recorded movement goes first in its own article's history only.
    EXPECT_TRUE(await(notifier.createMouvement({{"article_id", 2}})));
    EXPECT_EQ(notifier.state().mouvements.size(), 16);
    EXPECT_EQ(notifier.state().mouvements.first().id, 902);
    EXPECT_EQ(notifier.state().total, 19);
    // The result tells that the server recorded the movement, not that the list changed: it is
    // true for article 5 while article 2's history stays at 16 entries.
    EXPECT_TRUE(await(notifier.createMouvement({{"article_id", 5}})));
    EXPECT_EQ(notifier.state().mouvements.size(), 16);
    EXPECT_EQ(idsOf(notifier.state().mouvements).count(905), 0);
}

TEST_F(StockNotifierTest, AnotherUserStartsFromEmptyStates) {
    server_.on("GET", "/stock/articles", FakeReply::page(stockArticleList(1, 15), 20, 1, 15));
    server_.on("GET", "/stock/mouvements",
               FakeReply::page(QJsonArray{stockMouvementJson(1, 4)}, 1, 1, 15));
    auto session = std::make_shared<StockTestSession>();
    // Signed in before the notifiers are built, so they start out with user 1 and the later call
    // is a real change of user.
    session->signIn(1);
    ArticleNotifier articles(repository_, filter_, session);
    MouvementNotifier mouvements(repository_, session);
    await(articles.loadArticles());
    await(mouvements.loadMouvements(4));
    // Without a filled list first, the empty state below would prove nothing.
    ASSERT_EQ(articles.state().articles.size(), 15);

    session->signIn(2);
    // Compared with a whole default state, so totals, page numbers and messages left from the
    // first user would fail it too, not just the list.
    EXPECT_EQ(articles.state(), ArticleState{});
    EXPECT_EQ(mouvements.state(), MouvementState{});
}

}  // namespace
