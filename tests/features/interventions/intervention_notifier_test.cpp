/*
 * Checks how the intervention notifier keeps its list and its own state in step with the server,
 * without any widget. Replies are queued on the fake server before each call, the call is awaited,
 * and the state is read afterwards. The list state holds the rows, total, filters and loading
 * flag, while the notifier's state holds the opened intervention, the figures and the error
 * message. Writes are expected to patch the loaded rows without a reload, and overlapping loads to
 * end with the newest filters.
 */
#include "features/interventions/presentation/intervention_notifier.h"
#include "interventions_fixture.h"
#include "support/coro.h"

#include <QJsonArray>
#include <QTest>

namespace {

using namespace std::chrono_literals;

class InterventionNotifierTest : public InterventionsFixture {
  protected:
    // Makes the notifier on the first call and returns the same one afterwards, so the steps of a
    // test act on one shared state.
    std::shared_ptr<InterventionNotifier> notifier() {
        if (!notifier_) {
            notifier_ = std::make_shared<InterventionNotifier>(repository());
        }
        return notifier_;
    }
    // Page 1 of 20 loaded: ids 1 to 8.
    void loadFirstPage() {
        // 20 is the total on the server, 1 the page and 8 the page size, so the total is larger
        // than the number of rows loaded.
        server_.enqueue("GET", "/interventions", FakeReply::page(interventionList(1, 8), 20, 1, 8));
        await(notifier()->loadInterventions());
        ASSERT_EQ(notifier()->list()->state().items.size(), 8);
    }
    // The rows' ids in list order, with 0 for a row that has none. It reads notifier_ directly, so
    // notifier() must have been called first or the pointer is null.
    QList<int> ids() const {
        QList<int> out;
        for (const Intervention& i : notifier_->list()->state().items) {
            out.append(i.id.value_or(0));
        }
        return out;
    }

    std::shared_ptr<InterventionNotifier> notifier_;
};

TEST_F(InterventionNotifierTest, StartsEmptyOnPageOneOfEight) {
    const auto& list = notifier()->list()->state();
    EXPECT_TRUE(list.items.isEmpty());
    EXPECT_FALSE(list.isLoading);
    EXPECT_EQ(list.page, 1);
    EXPECT_EQ(list.perPage, 8);
    EXPECT_EQ(list.total, 0);
    // Compares the whole state with a default one, so a field that starts with another value fails
    // here too.
    EXPECT_EQ(notifier()->state(), InterventionState{});
}

TEST_F(InterventionNotifierTest, WritesPatchTheListInPlace) {
    loadFirstPage();
    // A creation goes first and counts.
    server_.enqueue("POST", "/interventions", FakeReply::envelope(interventionJson(40), 201));
    EXPECT_TRUE(await(notifier()->createIntervention(QJsonObject{{"type", "urgence"}})));
    EXPECT_EQ(ids().first(), 40);
    // The page now has 9 rows although its size is 8: the new row is put in front and none is
    // dropped. The total goes from 20 to 21.
    EXPECT_EQ(ids().size(), 9);
    EXPECT_EQ(notifier()->list()->state().total, 21);

    // A change replaces its row and becomes the opened one, whichever was opened.
    server_.enqueue("GET", "/interventions/7", FakeReply::envelope(interventionJson(7)));
    // Opens 7 first, so that finding 5 opened after the update proves that the update replaced it.
    await(notifier()->loadInterventionById(7));
    ASSERT_TRUE(notifier()->state().selectedIntervention);
    server_.enqueue("PUT", "/interventions/5",
                    FakeReply::envelope(interventionJson(5, "en_cours", "Changée")));
    EXPECT_TRUE(await(notifier()->updateIntervention(5, QJsonObject{{"description", "Changée"}})));
    EXPECT_EQ(notifier()->state().selectedIntervention->id, 5);
    const auto& items = notifier()->list()->state().items;
    // The row is looked up by id, because the creation moved the rows: the ids are now 40, 1, 2,
    // 3, 4, 5 and so on.
    EXPECT_EQ(items[ids().indexOf(5)].description, "Changée");
    EXPECT_EQ(notifier()->list()->state().total, 21);

    // A deletion off the page leaves the page and uncounts.
    server_.enqueue("DELETE", "/interventions/99", FakeReply::empty(204));
    // 99 is not among the loaded ids, so the 9 rows stay while the total goes from 21 to 20.
    EXPECT_TRUE(await(notifier()->deleteIntervention(99)));
    EXPECT_EQ(ids().size(), 9);
    EXPECT_EQ(notifier()->list()->state().total, 20);
    server_.enqueue("DELETE", "/interventions/3", FakeReply::empty(204));
    // 3 is on the page, so this time the row goes as well and the total falls to 19.
    EXPECT_TRUE(await(notifier()->deleteIntervention(3)));
    EXPECT_FALSE(ids().contains(3));
    EXPECT_EQ(notifier()->list()->state().total, 19);

    // A refusal answers the failure with the server's field messages; its text is left in the
    // state and the row stays as it was.
    server_.enqueue("PUT", "/interventions/5",
                    FakeReply::failure(422, "Données invalides",
                                       QJsonObject{{"type", QJsonArray{"Type inconnu."}}}));
    const Result<Intervention> refused =
        await(notifier()->updateIntervention(5, QJsonObject{{"type", "autre"}}));
    // Stops here on an unexpected success, as error() is read next.
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().fieldErrors().value("type"), QStringList{"Type inconnu."});
    EXPECT_EQ(notifier()->state().errorMessage, refused.error().message());
    EXPECT_EQ(notifier()->list()->state().items[ids().indexOf(5)].description, "Changée");
}

TEST_F(InterventionNotifierTest, FailuresKeepTheListAndOnlyAListLoadClearsTheMessage) {
    loadFirstPage();
    server_.enqueue("GET", "/interventions/stats", FakeReply::failure(500, "panne"));
    await(notifier()->loadStats());
    EXPECT_EQ(notifier()->list()->state().items.size(), 8);
    EXPECT_FALSE(notifier()->state().isStatsLoading);
    EXPECT_FALSE(notifier()->state().stats);
    ASSERT_TRUE(notifier()->state().errorMessage);
    // Checks the prefix alone, leaving the rest of the text free to change.
    EXPECT_TRUE(notifier()->state().errorMessage->startsWith("Erreur: "));

    // A successful write leaves the message; the next list load clears it.
    server_.enqueue("DELETE", "/interventions/2", FakeReply::empty(204));
    EXPECT_TRUE(await(notifier()->deleteIntervention(2)));
    EXPECT_TRUE(notifier()->state().errorMessage);
    server_.enqueue("GET", "/interventions", FakeReply::page(interventionList(1, 8), 20, 1, 8));
    await(notifier()->loadInterventions());
    EXPECT_FALSE(notifier()->state().errorMessage);

    // A failed list load sets it too.
    server_.enqueue("GET", "/interventions", FakeReply::json(200, QJsonObject{{"success", false}}));
    // The reply has status 200, so the failure can be told only from its body. The message is a
    // fixed text and the 8 rows stay.
    await(notifier()->loadInterventions());
    EXPECT_EQ(notifier()->state().errorMessage, "Erreur lors du chargement des interventions");
    EXPECT_EQ(notifier()->list()->state().items.size(), 8);
}

TEST_F(InterventionNotifierTest, OpeningOneEmptiesTheSelectionAtOnce) {
    server_.enqueue("GET", "/interventions/4", FakeReply::envelope(interventionJson(4)));
    await(notifier()->loadInterventionById(4));
    ASSERT_TRUE(notifier()->state().selectedIntervention);
    // The delay leaves the request pending, so the state between the call and the answer can be
    // checked.
    server_.enqueue("GET", "/interventions/5", FakeReply::failure(404, "absent").after(100ms));
    // The call runs up to its first wait before it returns, so the old intervention is already
    // gone on the next line. Otherwise the page for 5 could show 4 while it loads.
    auto task = notifier()->loadInterventionById(5);
    EXPECT_FALSE(notifier()->state().selectedIntervention);
    EXPECT_TRUE(notifier()->state().isDetailLoading);
    await(std::move(task));
    EXPECT_FALSE(notifier()->state().selectedIntervention);
    EXPECT_FALSE(notifier()->state().isDetailLoading);
    EXPECT_TRUE(notifier()->state().errorMessage);
}

TEST_F(InterventionNotifierTest, AnOlderSlowerLoadNeverReplacesTheNewestFilters) {
    // The planned list answers late; the completed one, asked after it, answers at once.
    server_.enqueue(
        "GET", "/interventions",
        FakeReply::page(QJsonArray{interventionJson(1, "planifiee")}, 1, 1, 8).after(400ms));
    server_.enqueue("GET", "/interventions",
                    FakeReply::page(QJsonArray{interventionJson(2, "terminee")}, 1, 1, 8));
    const auto list = notifier()->list();
    auto first =
        list->updateFilters([](InterventionFilters& f) { f.statut = QStringLiteral("planifiee"); });
    // Gives the first request time to leave and take the slow reply. Replies are queued in order,
    // so sending both at once could swap them.
    QTest::qWait(50);
    auto second =
        list->updateFilters([](InterventionFilters& f) { f.statut = QStringLiteral("terminee"); });
    // The newer load is awaited first. Loading must be over at that point, although the older
    // request is still unanswered.
    await(std::move(second));
    EXPECT_FALSE(list->state().isLoading);
    // Lets the late answer arrive before the rows are checked; without this wait the test would
    // end before the older load could overwrite anything.
    await(std::move(first));
    ASSERT_EQ(list->state().items.size(), 1);
    EXPECT_EQ(list->state().items.first().statut, InterventionStatus::terminee);
    EXPECT_EQ(list->state().filters.statut, "terminee");
    EXPECT_FALSE(list->state().isLoading);
    // Each load sent its own filters.
    const auto sent = server_.requestsTo("GET", "/interventions");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].query, (QList<QPair<QString, QString>>{
                                 {"page", "1"}, {"per_page", "8"}, {"statut", "terminee"}}));
}

}  // namespace
