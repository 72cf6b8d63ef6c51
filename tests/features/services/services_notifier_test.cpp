/*
 * Drives a ServicesNotifier against the fixture's fake HTTP server and checks both sides of each
 * call: the state the notifier publishes and the requests the server recorded. A test scripts its
 * replies with enqueue or on, builds a notifier, makes a call and then reads state(). The replies
 * have to be in place before the call that uses them. Loads and writes are awaited, while goToPage
 * is not, so a test that needs its answer polls with qWaitFor.
 */
#include "features/services/presentation/services_notifier.h"
#include "services_fixture.h"
#include "shared/kit/write_run.h"
#include "support/coro.h"

#include <QTest>

namespace {

class ServicesNotifierTest : public ServicesFixture {
  protected:
    std::shared_ptr<ServicesNotifier> notifier() {
        return std::make_shared<ServicesNotifier>(repository());
    }

    // The path is matched whole and without its query, so requests to /services/stats or
    // /services/export do not count here.
    qsizetype listCalls() const { return server_.requestsTo("GET", "/services").size(); }
    // Needs at least one list request on record, since last() has no answer for an empty list. A
    // parameter that was not sent reads as "-".
    QString lastQuery(const char* name) const {
        return server_.requestsTo("GET", "/services").last().queryValue(name).value_or("-");
    }
};

TEST_F(ServicesNotifierTest, ChoiceListLoadKeepsItsPageSizeForLaterPages) {
    server_.enqueue("GET", "/services", FakeReply::page(serviceList(1, 3), 1200, 1, 500));
    // 1200 rows at 500 a page make 3 pages, so page 2 is in range and goToPage does not clamp it.
    server_.enqueue("GET", "/services", FakeReply::page(serviceList(501, 3), 1200, 2, 500));
    auto services = notifier();
    await(services->load(ServicesNotifier::kChoiceListSize));
    EXPECT_EQ(lastQuery("per_page"), "500");
    EXPECT_EQ(services->state().perPage, 500);
    EXPECT_EQ(services->state().total, 1200);
    services->goToPage(2);
    // Both conditions are needed: isLoading alone could be read as false before the second request
    // has gone out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services->state().isLoading && listCalls() == 2; }));
    EXPECT_EQ(lastQuery("page"), "2");
    EXPECT_EQ(lastQuery("per_page"), "500");
    EXPECT_EQ(services->state().currentPage, 2);
}

TEST_F(ServicesNotifierTest, PageSizesAndPagesAreClamped) {
    // Unlike enqueue, on answers each request to the route, so both loads below get a total of 0
    // and a page size of 20.
    server_.on("GET", "/services", FakeReply::page(serviceList(1, 2), 0, 1, 20));
    auto services = notifier();
    await(services->load(0));
    EXPECT_EQ(lastQuery("per_page"), "15");
    // The server's own page size replaces the one asked for; a size below 1 changes nothing.
    EXPECT_EQ(services->state().perPage, 20);
    // -3 is ignored like 0, so the request carries the 20 that the first reply put in the state,
    // not the initial 15.
    await(services->load(-3));
    EXPECT_EQ(lastQuery("per_page"), "20");

    services->goToPage(1);
    // 0 is clamped to page 1, which is already shown, so no request follows.
    services->goToPage(0);
    EXPECT_EQ(listCalls(), 2);  // nothing past one page of nothing
    EXPECT_EQ(services->state().currentPage, 1);

    server_.on("GET", "/services", FakeReply::page(serviceList(1, 2), 45, 1, 15));
    await(services->load(15));
    struct Case {
        int asked;
        int shown;
    };
    // 45 rows at 15 a page make 3 pages: 9 becomes 3, -4 becomes 1 and 2 stays. The state is read
    // straight after the call because the page moves before any answer comes, and the scripted
    // answer says page 1 each time.
    for (const Case& c : {Case{9, 3}, Case{-4, 1}, Case{2, 2}}) {
        services->goToPage(c.asked);
        EXPECT_EQ(services->state().currentPage, c.shown) << c.asked;
    }
}

TEST_F(ServicesNotifierTest, FiltersResetThePageWithoutARequest) {
    auto services = notifier();
    services->setSearch(QStringLiteral("  compta "));
    EXPECT_EQ(services->state().search, "compta");
    // Only spaces trim down to nothing, which clears the filter instead of searching for an empty
    // text.
    services->setSearch(QStringLiteral("   "));
    EXPECT_FALSE(services->state().search);
    services->setActif(false);
    // An unset optional does not equal false, so this tells "inactive only" apart from "no
    // filter".
    EXPECT_EQ(services->state().actif, false);
    services->setActif(std::nullopt);
    EXPECT_FALSE(services->state().actif);
    EXPECT_EQ(services->state().currentPage, 1);
    EXPECT_EQ(listCalls(), 0);
}

TEST_F(ServicesNotifierTest, AFailedLoadKeepsTheShownPageAndSaysWhy) {
    server_.enqueue("GET", "/services", FakeReply::page(serviceList(1, 4), 4, 1, 15));
    // The refusal is in the body, not in the status, and it has no message, so the notifier's own
    // wording is expected below.
    server_.enqueue("GET", "/services", FakeReply::json(200, QJsonObject{{"success", false}}));
    auto services = notifier();
    await(services->load());
    await(services->load());
    EXPECT_EQ(services->state().services.size(), 4);
    EXPECT_EQ(services->state().errorMessage, "Erreur lors du chargement des services");
    EXPECT_FALSE(services->state().isLoading);
}

TEST_F(ServicesNotifierTest, OnlyTheNewestLoadWrites) {
    // The 300 ms delay makes the first answer arrive after the second one, which is the order this
    // test is about.
    server_.enqueue(
        "GET", "/services",
        FakeReply::page(serviceList(1, 1), 1, 1, 15).after(std::chrono::milliseconds(300)));
    server_.enqueue("GET", "/services", FakeReply::page(serviceList(10, 2), 2, 1, 15));
    auto services = notifier();
    // Started but not awaited, so that it takes the delayed reply and is still running when the
    // second load begins.
    auto first = services->load();
    await(services->load());
    EXPECT_EQ(services->state().services.size(), 2);
    // The late answer holds one row. It must be dropped, leaving the two rows of the newer load
    // and no loading flag behind.
    await(std::move(first));
    EXPECT_EQ(services->state().services.size(), 2);
    EXPECT_FALSE(services->state().isLoading);
}

TEST_F(ServicesNotifierTest, WritesAnswerTheirFailureOrReload) {
    server_.on("GET", "/services", FakeReply::page(serviceList(1, 2), 2, 1, 15));
    server_.on("GET", "/services/stats",
               FakeReply::envelope(QJsonObject{{"total", 2}, {"actifs", 2}, {"inactifs", 0}}));
    // The two replies are used in order: the first remove is refused, the second succeeds.
    server_.enqueue("DELETE", "/services/5", FakeReply::failure(409, "Service utilisé"));
    server_.enqueue("DELETE", "/services/5", FakeReply::envelope(QJsonValue::Null));
    server_.enqueue("POST", "/services", FakeReply::failure(422, "Code déjà pris"));
    auto services = notifier();

    const Result<void> refused = await(services->remove(5));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "Service utilisé");
    EXPECT_EQ(writeEnding(refused), WriteEnding::refused);
    EXPECT_EQ(services->state().errorMessage, "Service utilisé");
    EXPECT_FALSE(services->state().isSaving);
    // A refused write does not reload the list; only the successful one below does.
    EXPECT_EQ(listCalls(), 0);

    EXPECT_TRUE(await(services->remove(5)));
    // The figures may arrive after remove has answered, so they are waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->state().stats.has_value(); }));
    EXPECT_EQ(listCalls(), 1);

    Service service;
    service.code = QStringLiteral("INF");
    const Result<Service> created = await(services->create(service));
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error().message(), "Code déjà pris");
    EXPECT_FALSE(services->state().isSaving);
    EXPECT_EQ(services->state().errorMessage, "Code déjà pris");
}

TEST_F(ServicesNotifierTest, AFailedFiguresLoadKeepsTheFiguresQuietly) {
    server_.enqueue("GET", "/services/stats",
                    FakeReply::envelope(QJsonObject{{"total", 3}, {"actifs", 2}, {"inactifs", 1}}));
    server_.enqueue("GET", "/services/stats", FakeReply::failure(500, "Panne"));
    auto services = notifier();
    await(services->loadStats());
    await(services->loadStats());
    EXPECT_EQ(services->state().stats, (ServiceStats{3, 2, 1}));
    // Unlike a failed list load, a failed figures load leaves no message in the state.
    EXPECT_FALSE(services->state().errorMessage);
    EXPECT_FALSE(services->state().isStatsLoading);
}

TEST_F(ServicesNotifierTest, DownloadsAndImportsSayWhatFailed) {
    server_.on("GET", "/services/export", FakeReply::raw(200, "a;b\n", "text/csv"));
    server_.on("POST", "/services/import", FakeReply::json(200, QJsonObject{{"success", false}}));
    auto services = notifier();
    services->setSearch(QStringLiteral("urg"));
    EXPECT_EQ(await(services->downloadExport("csv")), QByteArray("a;b\n"));
    // The export carries the current search although no list was ever loaded with it.
    EXPECT_EQ(server_.requestsTo("GET", "/services/export").first().queryValue("search"), "urg");
    EXPECT_FALSE(await(services->importServices("x", "s.csv")));
    EXPECT_EQ(services->state().errorMessage, "Échec de l'import");
    EXPECT_FALSE(services->state().isImporting);
    EXPECT_FALSE(services->state().isDownloading);
}

}  // namespace
