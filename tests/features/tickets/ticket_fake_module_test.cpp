/*
 * Drives the tickets state and repository through real requests to a loopback server that answers
 * from a seeded world. SetUp wires a container to that server and signs in; the tests then read
 * their providers from the container. Results are compared with the world's tables, which a test
 * may also change directly to see how the server reacts. Ticket 16, structure 7 and users 1, 3 and
 * 4 are rows of the seed, so changing the seed can break expectations here.
 */
#include "core/database/database_providers.h"
#include "core/providers/provider_container.h"
#include "core/storage/settings_preferences.h"
#include "core/storage/storage_providers.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/auth/auth_providers.h"
#include "features/offline/fake_connectivity.h"
#include "features/tickets/tickets_providers.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The tickets as the application reads them from the seeded world, signed in as the
// administrator.
class TicketFakeModuleTest : public ::testing::Test {
  protected:
    // The overrides come before the first read, so that the providers are built on the loopback
    // server and the temporary files. The ASSERTs stop the set-up early, since no test here means
    // anything without a listening server and a signed-in user.
    void SetUp() override {
        ASSERT_TRUE(server_.listen());
        world_ = FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        auto auth = container_.read(authProvider);
        // Reading the provider leaves the state at initial or loading for a while. The login waits
        // for that to settle, so that the two do not overlap.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated);
    }

    // Members are destroyed in reverse order: the container goes first, then the server, and this
    // directory last, after the users of the settings and database files in it. Keep it declared
    // first.
    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeWorld> world_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    ProviderContainer container_;
};

TEST_F(TicketFakeModuleTest, TheSeededTicketsPageFilterAndChange) {
    auto tickets = container_.read(ticketStateProvider);
    auto list = tickets->list();
    await(tickets->loadTickets());
    const qsizetype seeded = world_->table(QStringLiteral("tickets")).size();
    // More than 16 rows fill at least three pages of eight, so the total below cannot be mistaken
    // for the number of items loaded.
    ASSERT_GT(seeded, 16);
    EXPECT_EQ(list->state().total, seeded);
    EXPECT_EQ(list->state().items.size(), 8);
    // Both spellings of the creation date are read, names are joined.
    for (const Ticket& t : list->state().items) {
        EXPECT_TRUE(t.dateCreation.has_value()) << t.sujet.toStdString();
        EXPECT_TRUE(t.createurNom.has_value());
    }

    // The loop after this would pass on an empty list too; the check that the total is above zero
    // is what gives it weight.
    await(list->updateFilters([](TicketFilters& f) { f.statut = QStringLiteral("ouvert"); }));
    for (const Ticket& t : list->state().items) {
        EXPECT_EQ(t.statut, TicketStatus::ouvert);
    }
    // Taken while the "ouvert" filter is on, and before the creation, to serve as the base for
    // open + 1.
    const int open = list->state().total;
    EXPECT_GT(open, 0);

    // The list is still filtered on "ouvert". A new ticket gets that status, so it belongs in the
    // list: it comes first and the total grows by one.
    const Result<Ticket> created =
        await(tickets->createTicket(QJsonObject{{"sujet", "Clavier HS"},
                                                {"description", "Touches mortes au poste 3"},
                                                {"categorie", "materiel"},
                                                {"priorite", "basse"}}));
    ASSERT_TRUE(created);
    // The administrator is user 1, the same row whose permissions are cut down further on.
    EXPECT_EQ(created->utilisateurId, 1);
    EXPECT_EQ(created->statut, TicketStatus::ouvert);
    EXPECT_EQ(list->state().items.first().id, created->id);
    EXPECT_EQ(list->state().total, open + 1);

    const Result<Ticket> assigned = await(tickets->assignTicket(*created->id, 3));
    ASSERT_TRUE(assigned);
    EXPECT_EQ(assigned->technicienFullName(), QStringLiteral("Koffi Yao"));
    const Result<Ticket> resolved =
        await(tickets->resolveTicket(*created->id, QStringLiteral("Clavier changé"), 5));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->statut, TicketStatus::resolu);
    EXPECT_EQ(resolved->satisfaction, 5);

    // Without the right, the server refuses and the ticket stays.
    QJsonArray rights;
    // Copies the rights of user 1 except the deletion one, so that the refusal can come from that
    // right alone and not from an empty list.
    for (const QJsonValue& right :
         world_->table(QStringLiteral("users")).find(1)->value("permissions").toArray()) {
        if (right.toString() != QStringLiteral("tickets.supprimer")) {
            rights.append(right);
        }
    }
    // The row changes in the world after the login and without a new one, so it is the server's
    // own check that is exercised.
    world_->table(QStringLiteral("users")).update(1, {{"permissions", rights}});
    EXPECT_FALSE(await(tickets->deleteTicket(*created->id)));
    EXPECT_TRUE(world_->table(QStringLiteral("tickets")).find(*created->id).has_value());
}

TEST_F(TicketFakeModuleTest, TechniciansOfAStructureAndExports) {
    auto agents = container_.read(ticketStructureAgentsProvider, 7);
    // The provider loads by itself once read with its structure id, so the test waits for the flag
    // instead of awaiting a call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !agents->state().isLoading; }));
    ASSERT_FALSE(agents->state().technicians.isEmpty());
    for (const TicketStructureTechnician& t : agents->state().technicians) {
        EXPECT_GT(t.id, 0);
        EXPECT_FALSE(t.nomComplet.isEmpty());
    }
    // A structure without technicians ends its loading with an empty list, which is why the wait
    // has to come before the check.
    auto elsewhere = container_.read(ticketStructureAgentsProvider, 99);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !elsewhere->state().isLoading; }));
    EXPECT_TRUE(elsewhere->state().technicians.isEmpty());

    auto repository = container_.read(ticketRepositoryProvider);
    const Result<QByteArray> csv = await(repository->exportTickets({QStringLiteral("csv"),
                                                                    QStringLiteral("ouvert"),
                                                                    std::nullopt,
                                                                    std::nullopt,
                                                                    std::nullopt,
                                                                    {}}));
    ASSERT_TRUE(csv);
    // The separator is part of the searched text, so a subject that merely contains the word after
    // a space does not count.
    EXPECT_TRUE(csv->contains(";ouvert"));
    EXPECT_FALSE(csv->contains(";resolu"));
    const Result<QByteArray> chosen =
        await(repository->exportTickets({QStringLiteral("csv"), {}, {}, {}, {}, {3, 1}}));
    ASSERT_TRUE(chosen);
    // Two chosen tickets give three line ends: the header and one for each row. The row after the
    // header is ticket 3, so the ids' order {3, 1} is kept and not sorted.
    EXPECT_EQ(chosen->count('\n'), 3);
    EXPECT_TRUE(chosen->split('\n')[1].startsWith("3;"));
}

TEST_F(TicketFakeModuleTest, AssignmentsStayInTheStructureAndReceiptsComeOnceGenerated) {
    auto repository = container_.read(ticketRepositoryProvider);
    // Ticket 16 is open and belongs to structure 7; user 4 is no technician of it.
    EXPECT_FALSE(await(repository->assignTicket(16, 4)));
    // A resolved ticket is assigned no more.
    EXPECT_FALSE(await(repository->assignTicket(1, 3)));
    // The same ticket accepts user 3 right after refusing user 4, which shows that the refusal
    // depends on the technician and not on the ticket.
    const Result<Ticket> assigned = await(repository->assignTicket(16, 3));
    ASSERT_TRUE(assigned);
    EXPECT_EQ(assigned->technicienId, 3);

    // The order matters: the download fails until generateReceipt has run for this ticket, then
    // gives the bytes of a PDF.
    EXPECT_FALSE(await(repository->downloadReceipt(16)));
    ASSERT_TRUE(await(repository->generateReceipt(16)));
    const Result<QByteArray> receipt = await(repository->downloadReceipt(16));
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(receipt->startsWith("%PDF"));
}

// The server takes only the values of the ticket's tables and names the field it refuses.
TEST_F(TicketFakeModuleTest, RefusedValuesComeWithTheirFieldsMessages) {
    auto repository = container_.read(ticketRepositoryProvider);
    struct Case {
        const char* name;
        // The request is kept as a function so that it is sent inside the loop, under the
        // SCOPED_TRACE that names its case.
        std::function<Result<Ticket>()> write;
        QString field;
    };
    const Case cases[] = {
        {"an unknown category",
         [&] {
             return await(repository->createTicket({{"sujet", "Wifi"},
                                                    {"description", "Plus de wifi au bureau"},
                                                    {"categorie", "plomberie"},
                                                    {"priorite", "haute"}}));
         },
         QStringLiteral("categorie")},
        {"an unknown priority",
         [&] {
             return await(repository->updateTicket(16, {{"priorite", "critique"}}));
         },
         QStringLiteral("priorite")},
        {"an unknown technician", [&] { return await(repository->assignTicket(16, 999)); },
         QStringLiteral("technicien_id")},
        {"a technician of another structure",
         [&] { return await(repository->assignTicket(16, 4)); }, QStringLiteral("technicien_id")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Ticket> refused = c.write();
        ASSERT_FALSE(refused);
        // An error filed under another field would leave this value empty, so the check covers the
        // field's name as well as the presence of a message.
        EXPECT_FALSE(refused.error().fieldErrors().value(c.field).isEmpty());
    }
    // Every wire text of the tables is taken.
    for (const CodedValue<TicketPriority>& row : ticketPriorities) {
        EXPECT_TRUE(await(repository->updateTicket(16, {{"priorite", row.wire.toString()}})));
    }
}

}  // namespace
