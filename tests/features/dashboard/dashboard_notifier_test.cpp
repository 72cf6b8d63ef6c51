/*
 * Runs DashboardNotifier, and in one test AiAnalysisNotifier beside it, against replies scripted
 * on the fixture's server_, and checks the states they publish. A test registers its reply, builds
 * the notifier, then awaits loadDashboard(), so the request finds an answer waiting. Results are
 * read from state() after the await, or from the list that a listen() callback fills when the
 * steps in between matter. The last two tests add a session, whose change of user must empty what
 * is held and discard what is still in flight.
 */
#include "features/dashboard/presentation/dashboard_notifier.h"
#include "dashboard_fixture.h"
#include "features/auth/domain/session_source.h"
#include "features/dashboard/presentation/ai_analysis_notifier.h"
#include "support/coro.h"

namespace {

using DashboardNotifierTest = DashboardFixture;

TEST_F(DashboardNotifierTest, AFirstLoadShowsTheLoaderThenTheData) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    DashboardNotifier notifier(dashboardRepository(), AppLogger::instance());
    QList<DashboardState> seen;
    auto subscription = notifier.listen([&seen](const DashboardState& s) { seen.append(s); });
    await(notifier.loadDashboard());
    // Exactly two states: listen() must not replay the current one on subscription, and loading
    // and result are each published once.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].isLoading);
    EXPECT_FALSE(seen[0].isRefreshing);
    EXPECT_FALSE(seen[0].data);
    EXPECT_FALSE(seen[1].isLoading);
    ASSERT_TRUE(seen[1].data);
    EXPECT_EQ(seen[1].data->general.totalEquipements, 1500);
    EXPECT_FALSE(seen[1].error);
}

TEST_F(DashboardNotifierTest, AFailedFirstLoadKeepsNoDataAndTheServersMessage) {
    server_.on("GET", "/dashboard", FakeReply::failure(500, "Base indisponible"));
    DashboardNotifier notifier(dashboardRepository(), AppLogger::instance());
    await(notifier.loadDashboard());
    EXPECT_FALSE(notifier.state().data);
    EXPECT_EQ(notifier.state().error, QStringLiteral("Base indisponible"));
    EXPECT_FALSE(notifier.state().isLoading);
    // A failure that carries the server's own message is shown as it stands and leaves no record
    // under this tag, unlike the refusal in the next test.
    EXPECT_TRUE(log_.tagged(QStringLiteral("DASHBOARD")).isEmpty());
}

TEST_F(DashboardNotifierTest, ARefusedAnswerGivesTheGenericTextAndOneLogRecord) {
    // A failure sent with status 200: its text "Refusé" must not reach the state, which gets the
    // generic sentence instead.
    server_.on("GET", "/dashboard", FakeReply::failure(200, "Refusé"));
    DashboardNotifier notifier(dashboardRepository(), AppLogger::instance());
    await(notifier.loadDashboard());
    EXPECT_EQ(notifier.state().error,
              QStringLiteral("Une erreur est survenue. Veuillez réessayer."));
    EXPECT_EQ(log_.tagged(QStringLiteral("DASHBOARD")).size(), 1);
}

TEST_F(DashboardNotifierTest, AReloadKeepsTheDataOnScreenAndAFailedOneKeepsItToo) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    DashboardNotifier notifier(dashboardRepository(), AppLogger::instance());
    await(notifier.loadDashboard());
    // Copied by value, because the later loads replace the state it is read from.
    const DashboardEntity first = *notifier.state().data;

    server_.on("GET", "/dashboard", FakeReply::failure(503, "Maintenance du serveur"));
    QList<DashboardState> seen;
    auto subscription = notifier.listen([&seen](const DashboardState& s) { seen.append(s); });
    await(notifier.loadDashboard());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].isRefreshing);
    for (const DashboardState& s : seen) {
        EXPECT_FALSE(s.isLoading);  // a load with data never shows the loader
        // Comparing optionals makes a state without data fail the check instead of being
        // dereferenced.
        EXPECT_EQ(s.data, std::optional<DashboardEntity>(first));
    }
    EXPECT_EQ(notifier.state().error, QStringLiteral("Maintenance du serveur"));
    EXPECT_FALSE(notifier.state().isRefreshing);

    // The next successful load clears the error.
    QJsonObject changed = dashboardJson();
    changed["general"] = QJsonObject{{"total_equipements", 1600}};
    server_.on("GET", "/dashboard", FakeReply::envelope(changed));
    await(notifier.loadDashboard());
    EXPECT_FALSE(notifier.state().error);
    EXPECT_EQ(notifier.state().data->general.totalEquipements, 1600);
}

TEST_F(DashboardNotifierTest, OfTwoOverlappingLoadsTheNewestOneWins) {
    int calls = 0;
    server_.on("GET", "/dashboard", [&calls](const RecordedRequest&) {
        QJsonObject data = dashboardJson();
        // The first request gets the figure 1 after 300 ms and later ones get 2 at once, so the
        // older answer is the last to arrive.
        const bool first = ++calls == 1;
        data["general"] = QJsonObject{{"total_equipements", first ? 1 : 2}};
        return FakeReply::envelope(data).after(std::chrono::milliseconds(first ? 300 : 0));
    });
    DashboardNotifier notifier(dashboardRepository(), AppLogger::instance());
    auto older = notifier.loadDashboard();
    await(notifier.loadDashboard());
    // Without this wait the checks would run before the late answer lands and would prove nothing
    // about it.
    await(std::move(older));
    EXPECT_EQ(notifier.state().data->general.totalEquipements, 2);
    EXPECT_FALSE(notifier.state().isLoading);
    EXPECT_FALSE(notifier.state().isRefreshing);
}

}  // namespace

namespace {

TEST_F(DashboardNotifierTest, AnotherUserNeverSeesThePreviousUsersFigures) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    server_.on("GET", "/ai/mttr", FakeReply::envelope(QJsonObject{{"mttr_hours", 2}}));
    auto session = std::make_shared<DashboardTestSession>();
    session->signIn(1);
    DashboardNotifier dashboard(dashboardRepository(), AppLogger::instance(), session);
    AiAnalysisNotifier analyses(aiRepository(), session);
    await(dashboard.loadDashboard());
    await(analyses.loadMTTR());
    ASSERT_TRUE(dashboard.state().data);

    session->signOut();
    // Nothing is awaited after signOut(), so both notifiers have to reset within that call.
    EXPECT_EQ(dashboard.state(), DashboardState{});
    EXPECT_EQ(analyses.state(), AiAnalysisState{});
    session->signIn(4);
    await(analyses.loadMTTR());
    // The count includes the first user's request.
    EXPECT_EQ(server_.requestsTo("GET", "/ai/mttr").size(), 2);  // asked again for the new user
}

TEST_F(DashboardNotifierTest, AnAnswerForThePreviousUserIsDropped) {
    server_.on("GET", "/dashboard",
               FakeReply::envelope(dashboardJson()).after(std::chrono::milliseconds(150)));
    auto session = std::make_shared<DashboardTestSession>();
    session->signIn(1);
    DashboardNotifier dashboard(dashboardRepository(), AppLogger::instance(), session);
    auto load = dashboard.loadDashboard();
    // The user changes with no signOut() in between, while the first user's answer is still 150 ms
    // away; the load must finish all the same, but without storing its figures.
    session->signIn(2);
    await(std::move(load));
    EXPECT_FALSE(dashboard.state().data);
}

}  // namespace
