/*
 * Tests AiAnalysisNotifier, which keeps three separate analyses and one shared loading flag in a
 * single state. Each test scripts answers on the fixture's fake server, starts loads, awaits their
 * tasks, and then checks the state and often the number of requests sent. Those counts carry the
 * caching rules: a loaded analysis is not fetched again, an MTTR that failed or came back empty
 * is, and a load asked during a running one joins it. A change of user in between forces a second
 * fetch.
 */
#include "features/dashboard/presentation/ai_analysis_notifier.h"
#include "dashboard_fixture.h"
#include "support/coro.h"

#include <QJsonArray>

namespace {

using AiAnalysisTest = DashboardFixture;

// Holds one usable row and two entries of the wrong kind, so a test that finds a single row also
// shows that the others were filtered out.
QJsonArray recurring() {
    return QJsonArray{
        QJsonObject{
            {"categorie", "Imprimantes"}, {"marque", "Epson"}, {"modele", "L3250"}, {"total", 4}},
        "texte", 5};
}

TEST_F(AiAnalysisTest, EachAnalysisIsFetchedOnItsOwnAndOneFailureLeavesTheOthers) {
    server_.on("GET", "/ai/panne-recurrentes", FakeReply::envelope(recurring()));
    server_.on("GET", "/ai/maintenance-predictive", FakeReply::failure(500, "Erreur interne"));
    server_.on("GET", "/ai/mttr",
               FakeReply::envelope(QJsonObject{{"mttr_hours", "3.5"}, {"total_maintenances", 12}}));
    AiAnalysisNotifier notifier(aiRepository());
    // All three loads are started before the first await, so they overlap, and the failing one
    // could disturb the others if they shared an error or a result.
    auto a = notifier.loadRecurringFailures();
    auto b = notifier.loadPredictiveAlerts();
    auto c = notifier.loadMTTR();
    await(std::move(a));
    await(std::move(b));
    await(std::move(c));

    const AiAnalysisState& s = notifier.state();
    EXPECT_FALSE(s.isLoading);
    ASSERT_TRUE(s.recurringFailures);
    ASSERT_EQ(s.recurringFailures->size(), 1);  // the text and the number are dropped
    // The total was sent as the number 4 but is kept as text.
    EXPECT_EQ(s.recurringFailures->at(0).total, QStringLiteral("4"));
    EXPECT_FALSE(s.recurringFailuresError);
    // A failed load leaves an empty list, not an unset one. Only the error text tells it apart
    // from an analysis without alerts.
    EXPECT_EQ(s.predictiveAlerts, std::optional<QList<PredictiveAlert>>(QList<PredictiveAlert>{}));
    EXPECT_EQ(s.predictiveAlertsError, QStringLiteral("Erreur chargement alertes prédictives"));
    EXPECT_EQ(s.mttrData, std::optional<MttrSummary>(MttrSummary{3.5, 12}));
    EXPECT_FALSE(s.mttrError);
    EXPECT_EQ(server_.requestsTo("GET", "/ai/panne-recurrentes")[0].query,
              (QList<QPair<QString, QString>>{{"months", "6"}}));
}

TEST_F(AiAnalysisTest, ALoadedAnalysisIsNeverFetchedAgainAndAFailedOneIs) {
    server_.on("GET", "/ai/panne-recurrentes", FakeReply::envelope(recurring()));
    // The queued failure answers the first request; the standing reply below answers the retry.
    server_.enqueue("GET", "/ai/mttr", FakeReply::failure(500, "Erreur"));
    server_.on("GET", "/ai/mttr", FakeReply::envelope(QJsonObject{{"mttr_hours", 2}}));
    AiAnalysisNotifier notifier(aiRepository());
    await(notifier.loadRecurringFailures());
    await(notifier.loadMTTR());
    EXPECT_EQ(notifier.state().mttrError, QStringLiteral("Erreur calcul MTTR"));
    EXPECT_FALSE(notifier.state().mttrData);

    QList<AiAnalysisState> seen;
    // Listening starts after the first round, so only the states of the second round are recorded.
    auto subscription = notifier.listen([&seen](const AiAnalysisState& s) { seen.append(s); });
    await(notifier.loadRecurringFailures());
    await(notifier.loadMTTR());
    EXPECT_EQ(server_.requestsTo("GET", "/ai/panne-recurrentes").size(), 1);
    EXPECT_EQ(server_.requestsTo("GET", "/ai/mttr").size(), 2);
    // The retry clears the error first, then sets the result.
    ASSERT_FALSE(seen.isEmpty());
    // The first recorded state already belongs to the MTTR retry. Had the skipped recurring load
    // emitted a state, that one would come first and still hold the old error.
    EXPECT_FALSE(seen.first().mttrError);
    EXPECT_TRUE(seen.first().isLoading);
    // The answer has no total_maintenances, which reads as 0.
    EXPECT_EQ(notifier.state().mttrData, std::optional<MttrSummary>(MttrSummary{2.0, 0}));
    EXPECT_FALSE(notifier.state().mttrError);
}

TEST_F(AiAnalysisTest, DataOfTheWrongKindIsNoErrorAndAMissingMttrIsAskedAgain) {
    // Both answers have the wrong shape: an object where a list is expected, then a list where an
    // object is expected.
    server_.on("GET", "/ai/maintenance-predictive",
               FakeReply::envelope(QJsonObject{{"marque", "HP"}}));
    server_.on("GET", "/ai/mttr", FakeReply::envelope(QJsonArray{QJsonObject{}}));
    AiAnalysisNotifier notifier(aiRepository());
    await(notifier.loadPredictiveAlerts());
    await(notifier.loadMTTR());
    EXPECT_EQ(notifier.state().predictiveAlerts,
              std::optional<QList<PredictiveAlert>>(QList<PredictiveAlert>{}));
    EXPECT_FALSE(notifier.state().predictiveAlertsError);
    // With neither data nor error, the MTTR still counts as not loaded, so the call below sends a
    // second request. A wrong answer is therefore not cached.
    EXPECT_FALSE(notifier.state().mttrData);
    EXPECT_FALSE(notifier.state().mttrError);
    await(notifier.loadMTTR());
    EXPECT_EQ(server_.requestsTo("GET", "/ai/mttr").size(), 2);
}

TEST_F(AiAnalysisTest, ALoadAskedWhileTheSameOneRunsSendsNoSecondRequest) {
    // The delay of 150 ms keeps the first fetch running when the second load is asked for.
    server_.on("GET", "/ai/panne-recurrentes",
               FakeReply::envelope(recurring()).after(std::chrono::milliseconds(150)));
    AiAnalysisNotifier notifier(aiRepository());
    auto first = notifier.loadRecurringFailures();
    auto second = notifier.loadRecurringFailures();
    // The second task is awaited first on purpose: if it returned at once instead of waiting for
    // the shared fetch, the list would still be unset on the next line.
    await(std::move(second));  // ends with the fetch it joined
    EXPECT_TRUE(notifier.state().recurringFailures);
    await(std::move(first));
    EXPECT_EQ(server_.requestsTo("GET", "/ai/panne-recurrentes").size(), 1);
}

TEST_F(AiAnalysisTest, TheLoadingFlagStaysUntilTheLastAnalysisHasEnded) {
    server_.on("GET", "/ai/mttr", FakeReply::envelope(QJsonObject{{"mttr_hours", 1}}));
    server_.on("GET", "/ai/panne-recurrentes",
               FakeReply::envelope(recurring()).after(std::chrono::milliseconds(200)));
    AiAnalysisNotifier notifier(aiRepository());
    auto slow = notifier.loadRecurringFailures();
    // The MTTR answer has no delay and arrives while the slow one is still pending. A flag cleared
    // by whichever load ends first would fail the check below.
    await(notifier.loadMTTR());
    EXPECT_TRUE(notifier.state().mttrData);
    EXPECT_TRUE(notifier.state().isLoading);  // the recurring failures are still on their way
    await(std::move(slow));
    EXPECT_FALSE(notifier.state().isLoading);
}

TEST_F(AiAnalysisTest, AFailedRecurringFetchLeavesAnEmptyListWithItsError) {
    AiAnalysisNotifier notifier(
        std::make_shared<AiRepositoryImpl>(std::make_shared<AiRemoteDataSource>(client(false))));
    await(notifier.loadRecurringFailures());
    // The list is set although the fetch failed, whereas mttrData stays unset after a failure.
    EXPECT_EQ(notifier.state().recurringFailures,
              std::optional<QList<RecurringFailure>>(QList<RecurringFailure>{}));
    EXPECT_EQ(notifier.state().recurringFailuresError,
              QStringLiteral("Erreur chargement pannes récurrentes"));
    EXPECT_FALSE(notifier.state().predictiveAlerts);  // never asked: still none
    EXPECT_TRUE(log_.tagged(QStringLiteral("DASHBOARD")).isEmpty());
}

TEST_F(AiAnalysisTest, ALoadThatJoinedThePreviousUsersFetchFetchesAgainForTheNewUser) {
    struct Case {
        const char* path;
        QJsonValue answer;
        // A pointer to the load method lets one test body run the same sequence for all three
        // analyses.
        QCoro::Task<void> (AiAnalysisNotifier::*load)();
        bool (*loaded)(const AiAnalysisState&);
    };
    const QList<Case> cases = {
        {"/ai/panne-recurrentes", recurring(), &AiAnalysisNotifier::loadRecurringFailures,
         [](const AiAnalysisState& s) {
             return s.recurringFailures && s.recurringFailures->size() == 1;
         }},
        {"/ai/maintenance-predictive", QJsonArray{QJsonObject{{"marque", "HP"}}},
         &AiAnalysisNotifier::loadPredictiveAlerts,
         [](const AiAnalysisState& s) {
             return s.predictiveAlerts && s.predictiveAlerts->size() == 1;
         }},
        {"/ai/mttr", QJsonObject{{"mttr_hours", 2}}, &AiAnalysisNotifier::loadMTTR,
         [](const AiAnalysisState& s) {
             return s.mttrData.has_value();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server_.on("GET", c.path,
                   FakeReply::envelope(c.answer).after(std::chrono::milliseconds(150)));
        auto session = std::make_shared<DashboardTestSession>();
        session->signIn(1);
        AiAnalysisNotifier notifier(aiRepository(), session);
        // The reply takes 150 ms, so user 1's fetch is still running when the session changes to
        // user 2.
        auto previousUsers = (notifier.*c.load)();
        session->signOut();
        session->signIn(2);
        auto newUsers = (notifier.*c.load)();
        await(std::move(newUsers));
        // Waiting for user 1's fetch is not enough: the new load has to go on and send its own
        // request, which makes two for this path.
        EXPECT_TRUE(c.loaded(notifier.state()));
        EXPECT_FALSE(notifier.state().isLoading);
        EXPECT_EQ(server_.requestsTo("GET", c.path).size(), 2);
        // The old task is awaited last, to show that its end neither wipes the data nor sends a
        // third request.
        await(std::move(previousUsers));
        EXPECT_TRUE(c.loaded(notifier.state()));
        EXPECT_EQ(server_.requestsTo("GET", c.path).size(), 2);
    }
}

TEST(AiRecords, MissingPartsReadAsTheirDefaults) {
    const RecurringFailure f = AiRepositoryImpl::recurringFailureOf(
        json(R"({"categorie": null, "marque": "HP", "total": "7 fois"})"));
    EXPECT_FALSE(f.categorie);
    // The total is text, so "7 fois" is kept whole instead of being read as a number; a missing
    // total becomes "0".
    EXPECT_EQ(f.total, QStringLiteral("7 fois"));
    EXPECT_EQ(AiRepositoryImpl::recurringFailureOf(json("{}")).total, QStringLiteral("0"));
    const PredictiveAlert a =
        AiRepositoryImpl::predictiveAlertOf(json(R"({"risk_level": 3, "recommendation": null})"));
    EXPECT_EQ(a.riskLevel, QStringLiteral("3"));
    EXPECT_FALSE(a.recommendation);
    EXPECT_EQ(AiRepositoryImpl::mttrOf(json("{}")), (MttrSummary{0.0, 0}));
}

}  // namespace
