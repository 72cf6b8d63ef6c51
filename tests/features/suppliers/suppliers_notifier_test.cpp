/*
 * Drives the supplier notifier against the fake server and checks the state it publishes: the
 * stored search, the list, the error message and the loading and saving flags. Loads are awaited
 * directly, but the reload that follows a write is not handed to the caller, so settle() waits for
 * it by watching the server's request count. Queued replies are used up in order, which lets one
 * test script a success followed by a failure.
 */
#include "shared/kit/write_run.h"
#include "suppliers_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using SuppliersNotifierTest = SuppliersFixture;

// Waits until the server has seen `count` list requests and the notifier is idle.
void settle(FakeApiServer& server, FournisseursNotifier& notifier, qsizetype count) {
    // Both halves are needed: the server records a request before the notifier has handled the
    // reply, so the count alone could be reached while the old list is still shown.
    QTRY_VERIFY_WITH_TIMEOUT(
        server.requestsTo("GET", "/fournisseurs").size() >= count && !notifier.state().isLoading,
        5000);
}

TEST_F(SuppliersNotifierTest, TheSearchIsStoredTrimmedAndABlankOneClearsIt) {
    server_.on("GET", "/fournisseurs", supplierList(QJsonArray{supplierJson(1, "A")}));
    auto notifier = this->notifier();
    struct Step {
        const char* name;
        std::optional<QString> search;
        std::optional<QString> stored;
        std::optional<QString> sent;
    };
    // The steps share one notifier and build on each other: the second finds "sahel" because the
    // first stored it, and the fourth finds nothing because the third cleared it.
    const Step steps[] = {
        {"a search with spaces around", QStringLiteral("  sahel "), QStringLiteral("sahel"),
         QStringLiteral("sahel")},
        {"no search: the stored one again", std::nullopt, QStringLiteral("sahel"),
         QStringLiteral("sahel")},
        {"spaces only: cleared", QStringLiteral("   "), std::nullopt, std::nullopt},
        {"no search after clearing", std::nullopt, std::nullopt, std::nullopt},
    };
    qsizetype count = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        await(notifier->load(step.search));
        ++count;
        // Exactly one request per load, which also ensures that last() below belongs to this step
        // and not to an earlier one.
        ASSERT_EQ(listRequests().size(), count);
        EXPECT_EQ(notifier->state().search, step.stored);
        EXPECT_EQ(listRequests().last().queryValue("search"), step.sent);
        EXPECT_EQ(listRequests().last().queryValue("actif"), QStringLiteral("all"));
    }
}

TEST_F(SuppliersNotifierTest, AFailedLoadKeepsTheListAndSaysWhy) {
    // The first load takes the list and the second takes the 500. One supplier is active and one
    // is not, hence the totals of 1 and 1.
    server_.enqueue("GET", "/fournisseurs",
                    supplierList(QJsonArray{supplierJson(1, "A"), supplierJson(2, "B", false)}));
    server_.enqueue("GET", "/fournisseurs", FakeReply::failure(500, QStringLiteral("Panne")));
    auto notifier = this->notifier();
    await(notifier->load());
    EXPECT_EQ(notifier->state().totalActifs(), 1);
    EXPECT_EQ(notifier->state().totalInactifs(), 1);
    await(notifier->load());
    // Both suppliers from the first load are still there after the failure, with the server's
    // message beside them.
    EXPECT_EQ(notifier->state().fournisseurs.size(), 2);
    EXPECT_EQ(notifier->state().errorMessage, QStringLiteral("Panne"));
    EXPECT_FALSE(notifier->state().isLoading);
}

TEST_F(SuppliersNotifierTest, AStoredWriteReloadsTheListAndARefusedOneAnswersItsFailure) {
    // on() gives a standing reply for any number of list requests, while the enqueued ones serve a
    // single request each: the first creation gets the 201, the second the 422.
    server_.on("GET", "/fournisseurs", supplierList(QJsonArray{supplierJson(1, "A")}));
    server_.enqueue("POST", "/fournisseurs", FakeReply::envelope(supplierJson(5, "E"), 201));
    server_.enqueue("POST", "/fournisseurs",
                    FakeReply::failure(422, QStringLiteral("Doublon"),
                                       QJsonObject{{"nom", QJsonArray{"Ce nom existe déjà"}}}));
    server_.enqueue("DELETE", "/fournisseurs/5", FakeReply::failure(409, QStringLiteral("Lié")));
    auto notifier = this->notifier();
    await(notifier->load(QStringLiteral("a")));
    Fournisseur fresh;
    fresh.nom = QStringLiteral("E");
    const Result<Fournisseur> created = await(notifier->create(fresh));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, 5);
    // Two list requests: the load above and the reload caused by the creation. Awaiting create()
    // alone does not show that the reload has finished.
    settle(server_, *notifier, 2);
    // The reload keeps the search.
    EXPECT_EQ(listRequests().last().queryValue("search"), QStringLiteral("a"));
    EXPECT_FALSE(notifier->state().isSaving);

    // A refusal answers the server's failure whole, its field messages included.
    const Result<Fournisseur> refused = await(notifier->create(fresh));
    ASSERT_FALSE(refused);
    EXPECT_EQ(writeEnding(refused), WriteEnding::refused);
    EXPECT_EQ(refused.error().message(), QStringLiteral("Doublon"));
    EXPECT_EQ(refused.error().fieldErrors().value(QStringLiteral("nom")),
              QStringList{QStringLiteral("Ce nom existe déjà")});
    EXPECT_EQ(notifier->state().errorMessage, QStringLiteral("Doublon"));
    EXPECT_FALSE(notifier->state().isSaving);

    const Result<void> kept = await(notifier->remove(5));
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error().message(), QStringLiteral("Lié"));
    EXPECT_EQ(notifier->state().errorMessage, QStringLiteral("Lié"));
    // Gives an unwanted reload time to reach the server. Counting at once could pass merely
    // because the request was still on its way.
    QTest::qWait(50);
    EXPECT_EQ(listRequests().size(), 2);  // no reload after a refusal
}

TEST_F(SuppliersNotifierTest, OfTwoLoadsInFlightTheNewerOneWins) {
    // The first reply is held back for 300 ms, so the answer to the older request arrives after
    // the newer one.
    server_.enqueue(
        "GET", "/fournisseurs",
        supplierList(QJsonArray{supplierJson(1, "Ancien")}).after(std::chrono::milliseconds(300)));
    server_.enqueue("GET", "/fournisseurs", supplierList(QJsonArray{supplierJson(2, "Récent")}));
    auto notifier = this->notifier();
    // Started but not awaited, so that its request goes out first and takes the delayed reply
    // while the second load is already under way.
    auto first = notifier->load(QStringLiteral("anc"));
    await(notifier->load(QStringLiteral("réc")));
    // The late "Ancien" reply must have come in before the state is checked, otherwise the test
    // would end without showing that it is ignored.
    await(std::move(first));
    ASSERT_EQ(notifier->state().fournisseurs.size(), 1);
    EXPECT_EQ(notifier->state().fournisseurs[0].nom, QStringLiteral("Récent"));
    EXPECT_FALSE(notifier->state().isLoading);
}

}  // namespace
