/*
 * Drives a SoftwareNotifier through loads, creations, updates and deletions and checks the state
 * it holds after each. Most tests script the fake server's replies first, then await each call, so
 * the state can be read on the next line. The offline test needs no server: it builds its notifier
 * over a queuing repository. One notifier lives through a whole test, so a list or an error left
 * by one step is what the next step starts from.
 */
#include "shared/kit/write_run.h"
#include "software_fixture.h"

namespace {

using SoftwareNotifierTest = SoftwareFixture;

// Keeps the list's order, so one comparison checks both which entries are there and where they
// stand.
QStringList names(const SoftwareState& s) {
    QStringList out;
    for (const Software& each : s.softwares) {
        out.append(each.nom);
    }
    return out;
}

TEST_F(SoftwareNotifierTest, WritesPatchTheListInPlaceWithoutAReload) {
    server_.on("GET", "/logiciels",
               FakeReply::envelope(
                   QJsonArray{softwareJson(1, "A", "systeme"), softwareJson(2, "B", "reseaux")}));
    server_.on("POST", "/logiciels", FakeReply::envelope(softwareJson(3, "C", "systeme"), 201));
    server_.on("PUT", "/logiciels/1", FakeReply::envelope(softwareJson(1, "A2", "systeme")));
    auto notifier = this->notifier();
    await(notifier->loadSoftwares());
    EXPECT_EQ(names(notifier->state()), (QStringList{"A", "B"}));

    Software fresh;
    fresh.nom = QStringLiteral("C");
    EXPECT_TRUE(await(notifier->createSoftware(fresh)));
    EXPECT_EQ(names(notifier->state()), (QStringList{"A", "B", "C"}));
    // Edits a copy taken from the state, because it carries the id 1 that the PUT path is built
    // from.
    Software edited = notifier->state().softwares[0];
    edited.nom = QStringLiteral("A2");
    EXPECT_TRUE(await(notifier->updateSoftware(edited)));
    EXPECT_EQ(names(notifier->state()), (QStringList{"A2", "B", "C"}));
    EXPECT_FALSE(notifier->state().isSaving);
    // A reload would have sent a second GET, whose scripted reply still holds only A and B.
    EXPECT_EQ(server_.requestsTo("GET", "/logiciels").size(), 1);
}

TEST_F(SoftwareNotifierTest, ADeleteThatSucceedsLeavesAnEarlierErrorInPlace) {
    server_.on("GET", "/logiciels",
               FakeReply::envelope(
                   QJsonArray{softwareJson(1, "A", "systeme"), softwareJson(2, "B", "systeme")}));
    server_.enqueue("POST", "/logiciels", FakeReply::failure(500, QStringLiteral("Panne")));
    server_.on("DELETE", "/logiciels/2", FakeReply::envelope(QJsonObject{}));
    auto notifier = this->notifier();
    await(notifier->loadSoftwares());
    EXPECT_FALSE(await(notifier->createSoftware(Software{})));
    EXPECT_EQ(notifier->state().errorMessage, QStringLiteral("Panne"));
    EXPECT_EQ(notifier->state().softwares.size(), 2);
    EXPECT_TRUE(await(notifier->deleteSoftware(2)));
    EXPECT_EQ(names(notifier->state()), (QStringList{"A"}));
    // The deletion took B out of the list but did not clear the message of the failed creation
    // before it.
    EXPECT_EQ(notifier->state().errorMessage, QStringLiteral("Panne"));
}

TEST(SoftwareNotifierOffline, AQueuedWriteLeavesTheListAndSaysItIsQueued) {
    auto notifier =
        std::make_shared<SoftwareNotifier>(std::make_shared<SoftwareQueuingRepository>());
    await(notifier->loadSoftwares());
    // The result is an error of the queued kind, so the entry must stay listed: nothing has been
    // deleted on the server yet.
    const Result<void> deleted = await(notifier->deleteSoftware(1));
    EXPECT_EQ(writeEnding(deleted), WriteEnding::queued);
    EXPECT_EQ(names(notifier->state()), (QStringList{"A"}));
    EXPECT_EQ(notifier->state().errorMessage,
              QStringLiteral("Suppression mise en file d'attente pour synchronisation"));
    Software fresh;
    fresh.nom = QStringLiteral("B");
    const Result<Software> created = await(notifier->createSoftware(fresh));
    EXPECT_EQ(writeEnding(created), WriteEnding::queued);
    EXPECT_EQ(created.error().message(),
              QStringLiteral("Logiciel mis en file d'attente pour synchronisation"));
    EXPECT_EQ(names(notifier->state()), (QStringList{"A"}));
    EXPECT_FALSE(notifier->state().isSaving);
}

TEST_F(SoftwareNotifierTest, AFailedLoadKeepsTheListShown) {
    server_.enqueue("GET", "/logiciels",
                    FakeReply::envelope(QJsonArray{softwareJson(1, "A", "systeme")}));
    // An envelope marked as failed and carrying no message, though its status is 200: the notifier
    // falls back on its own text.
    server_.enqueue("GET", "/logiciels", FakeReply::json(200, QJsonObject{{"success", false}}));
    auto notifier = this->notifier();
    await(notifier->loadSoftwares());
    await(notifier->loadSoftwares());
    EXPECT_EQ(names(notifier->state()), (QStringList{"A"}));
    EXPECT_EQ(notifier->state().errorMessage,
              QStringLiteral("Erreur lors du chargement des logiciels"));
    EXPECT_FALSE(notifier->state().isLoading);
}

}  // namespace
