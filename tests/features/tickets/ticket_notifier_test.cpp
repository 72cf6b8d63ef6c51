/*
 * Drives a ticket notifier against the loopback fake server and checks what it holds once the
 * answers are in. The server's answers are set before the call that uses them, and the call is
 * awaited before its result is read. Two states are followed: the list's own (items, total, page,
 * filters) and the notifier's (selected ticket, error text).
 */
#include "tickets_fixture.h"

#include <QTest>

namespace {

class TicketNotifierTest : public TicketsFixture {
  protected:
    std::shared_ptr<TicketNotifier> notifier(std::shared_ptr<SessionSource> session = {}) {
        return std::make_shared<TicketNotifier>(repository(), std::move(session));
    }
};

TEST_F(TicketNotifierTest, WritesPatchTheListWithoutReloading) {
    // Ids 1 to 8 out of a total of 17, so a total counted from the loaded items would be caught.
    // This answer also serves the second list load at the end.
    server_.on("GET", "/tickets", ticketPage(1, 8, 17, 1));
    auto tickets = notifier();
    await(tickets->loadTickets());
    ASSERT_EQ(tickets->list()->state().items.size(), 8);
    EXPECT_EQ(tickets->list()->state().total, 17);

    server_.enqueue("POST", "/tickets", FakeReply::envelope(ticketJson(40, "Nouveau"), 201));
    ASSERT_TRUE(await(tickets->createTicket(QJsonObject{{"sujet", "Nouveau"}})));
    // The new ticket goes to the front without a request: 8 + 1 items, even past the page size of
    // 8, and 17 + 1 in total.
    EXPECT_EQ(tickets->list()->state().items.size(), 9);
    EXPECT_EQ(tickets->list()->state().items.first().id, 40);
    EXPECT_EQ(tickets->list()->state().total, 18);

    server_.enqueue("PUT", "/tickets/3", FakeReply::envelope(ticketJson(3, "Renommé")));
    ASSERT_TRUE(await(tickets->updateTicket(3, QJsonObject{{"sujet", "Renommé"}})));
    // Index 3 is ticket 3 only because ticket 40 now sits at index 0.
    EXPECT_EQ(tickets->list()->state().items[3].sujet, QStringLiteral("Renommé"));
    EXPECT_EQ(tickets->state().selectedTicket->sujet, QStringLiteral("Renommé"));

    // A ticket of another page still counts.
    server_.enqueue("DELETE", "/tickets/99", FakeReply::empty(204));
    ASSERT_TRUE(await(tickets->deleteTicket(99)));
    EXPECT_EQ(tickets->list()->state().items.size(), 9);
    EXPECT_EQ(tickets->list()->state().total, 17);

    // A failed write leaves the list and keeps its text; the next load empties it.
    server_.enqueue("DELETE", "/tickets/2", FakeReply::failure(500, "Boum"));
    EXPECT_FALSE(await(tickets->deleteTicket(2)));
    EXPECT_EQ(tickets->state().errorMessage,
              QStringLiteral("Erreur lors de la suppression du ticket"));
    EXPECT_EQ(tickets->list()->state().total, 17);
    // Still the one GET of the first load, after four writes.
    EXPECT_EQ(server_.requestsTo("GET", "/tickets").size(), 1);

    // Loading one ticket keeps an earlier failure's text; loading the list empties it.
    server_.enqueue("GET", "/tickets/5", FakeReply::envelope(ticketJson(5)));
    await(tickets->loadTicketById(5));
    EXPECT_EQ(tickets->state().selectedTicket->id, 5);
    EXPECT_TRUE(tickets->state().errorMessage.has_value());
    await(tickets->loadTickets());
    EXPECT_FALSE(tickets->state().errorMessage.has_value());
}

TEST_F(TicketNotifierTest, ALateAnswerForOldFiltersNeverReplacesTheNewList) {
    server_.enqueue("GET", "/tickets",
                    ticketPage(1, 8, 30, 1).after(std::chrono::milliseconds(400)));
    server_.enqueue("GET", "/tickets", ticketPage(100, 2, 2, 1));
    auto tickets = notifier();
    auto list = tickets->list();
    auto slow = list->reload();
    auto fast = list->updateFilters([](TicketFilters& f) { f.statut = QStringLiteral("resolu"); });
    // Both requests are under way before either is awaited. The slow one is awaited too, since
    // otherwise the checks would run before the late answer had a chance to overwrite the list.
    await(std::move(fast));
    await(std::move(slow));
    EXPECT_EQ(list->state().total, 2);
    EXPECT_EQ(list->state().items.first().id, 100);
    EXPECT_FALSE(list->state().isLoading);
}

TEST_F(TicketNotifierTest, AFilterChosenOnPageThreeLoadsPageOne) {
    server_.on("GET", "/tickets", ticketPage(1, 8, 40, 3));
    auto tickets = notifier();
    auto list = tickets->list();
    await(list->load(3));
    EXPECT_EQ(list->state().page, 3);
    server_.on("GET", "/tickets", ticketPage(1, 8, 40, 1));
    await(list->updateFilters([](TicketFilters& f) { f.priorite = QStringLiteral("haute"); }));
    // The request is checked as well as the state, because the answer says page 1 whatever page
    // was asked for.
    const RecordedRequest last = server_.requestsTo("GET", "/tickets").last();
    EXPECT_EQ(last.queryValue("page"), QStringLiteral("1"));
    EXPECT_EQ(last.queryValue("priorite"), QStringLiteral("haute"));
    EXPECT_EQ(list->state().page, 1);
}

TEST_F(TicketNotifierTest, AnotherUserStartsFromAnEmptyList) {
    server_.on("GET", "/tickets", ticketPage(1, 3, 3, 1));
    auto session = std::make_shared<TicketTestSession>();
    session->signIn(1);
    auto tickets = notifier(session);
    await(tickets->list()->updateFilters([](TicketFilters& f) { f.search = QStringLiteral("x"); }));
    ASSERT_EQ(tickets->list()->state().items.size(), 3);
    session->signOut();
    // Nothing is awaited here: signOut() calls its listeners directly, so the list must empty
    // within that call.
    EXPECT_TRUE(tickets->list()->state().items.isEmpty());
    EXPECT_FALSE(tickets->list()->state().filters.isActive());
}

}  // namespace
