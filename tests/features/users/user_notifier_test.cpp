/*
 * Exercises the state behind the user list and its filters, first as plain values, then through
 * notifiers read from a container that talks to a fake HTTP server. Each server-backed test signs
 * in, scripts replies, drives the notifier and then checks its state or the requests the server
 * recorded. The filters live in a notifier of their own and a list load takes them from there, so
 * they have to be set before the load starts. Delayed replies let an answer arrive after a newer
 * load, a logout or a reset has made it stale.
 */
#include "support/coro.h"
#include "users_app_fixture.h"
#include "users_fixture.h"

namespace {

using UserNotifierTest = UsersAppFixture;

// Keeps the order of the list, so comparing the result checks the position of each account as well
// as its presence.
QList<int> idsOf(const UserState& state) {
    QList<int> ids;
    for (const User& user : state.users) {
        ids.append(user.id);
    }
    return ids;
}

TEST(UserStateCopyWith, ClearFlagsWinOverGivenValues) {
    User user;
    user.id = 3;
    const UserState state = UserState{}.copyWith({.error = NetworkFailure{}, .selectedUser = user});
    EXPECT_EQ(state.error, std::optional<Failure>(NetworkFailure{}));
    const UserState cleared = state.copyWith({.error = NetworkFailure{},
                                              .selectedUser = user,
                                              .clearError = true,
                                              .clearSelected = true});
    EXPECT_FALSE(cleared.error);
    EXPECT_FALSE(cleared.selectedUser);
    // Fields left out of the argument keep their present value, which is why emptying one needs a
    // flag of its own.
    EXPECT_EQ(state.copyWith({}), state);
}

TEST(UserFilters, OnlyARoleAStatusOrANonEmptySearchCountAsActive) {
    UserFilterNotifier filters;
    EXPECT_FALSE(filters.state().hasActiveFilters());
    filters.setSearch(QString());
    EXPECT_FALSE(filters.state().hasActiveFilters());
    // A status of false is a filter like true; what counts is that a value is present. Testing the
    // value itself would fail here.
    filters.setActif(false);
    EXPECT_TRUE(filters.state().hasActiveFilters());
    // Clears the status again, so that the role alone has to make the filters active.
    filters.setActif(std::nullopt);
    filters.setRoleCode(QStringLiteral("agent"));
    EXPECT_TRUE(filters.state().hasActiveFilters());
    filters.resetFilters();
    EXPECT_EQ(filters.state(), UserFilterState{});
}

TEST_F(UserNotifierTest, LoadsWithTheFiltersAndKeepsOnlyTheNewestAnswer) {
    signIn(QStringLiteral("admin@korvane.example"));
    // The first search answers late; the newer one must stay on screen.
    server_.on("GET", "/users", [](const RecordedRequest& r) {
        // The search decides the reply: "lent" gives ids 100 and 101 after 300 ms, anything else
        // gives 200 and 201 without delay.
        const bool slow = r.queryValue("search") == QStringLiteral("lent");
        return FakeReply::page(userList(slow ? 100 : 200, 2), 2, 1, 5)
            .after(std::chrono::milliseconds(slow ? 300 : 0));
    });
    auto users = userNotifier();
    auto filters = filterNotifier();
    filters->setSearch(QStringLiteral("lent"));
    // Not awaited yet, so that the filter can change and a second load can overtake this one.
    auto slow = users->loadUsers();
    filters->setSearch(QStringLiteral("vite"));
    await(users->loadUsers());
    // Lets the overtaken answer come in before the checks; without this wait they could pass
    // before it had a chance to replace the list.
    await(std::move(slow));
    EXPECT_EQ(idsOf(users->state()), (QList<int>{200, 201}));
    EXPECT_FALSE(users->state().isLoading);
}

TEST_F(UserNotifierTest, GoToPageClampsAndSkipsTheCurrentPage) {
    signIn(QStringLiteral("admin@korvane.example"));
    server_.on("GET", "/users", [](const RecordedRequest& r) {
        // Echoes the page asked for, out of 12 accounts at 5 a page. The ids start at ten times
        // the page, so page 2 holds 20 to 24.
        const int page = r.queryValue("page")->toInt();
        return FakeReply::page(userList(page * 10, 5), 12, page, 5);
    });
    auto users = userNotifier();
    await(users->loadUsers());
    server_.clearRequests();
    struct Case {
        int asked;
        int loaded;  // 0: no request
    };
    // The order matters, as each case starts on the page the one before it left. From page 1, 9 is
    // clamped to 3; 3 is then current and sends nothing; 0 is clamped to 1; 1 is current again; 2
    // is loaded as asked.
    const Case cases[] = {{9, 3}, {3, 0}, {0, 1}, {1, 0}, {2, 2}};
    for (const Case& c : cases) {
        server_.clearRequests();
        await(users->goToPage(c.asked));
        const auto requests = server_.requestsTo("GET", "/users");
        if (c.loaded == 0) {
            EXPECT_TRUE(requests.isEmpty()) << c.asked;
        } else {
            ASSERT_EQ(requests.size(), 1) << c.asked;
            EXPECT_EQ(requests.first().queryValue("page"), QString::number(c.loaded));
            EXPECT_EQ(users->state().currentPage, c.loaded);
        }
    }
    // No accounts still make one page, and a partly filled page counts as a whole one: 12 accounts
    // at 5 a page give 3.
    EXPECT_EQ(UserNotifier::pageCount(0), 1);
    EXPECT_EQ(UserNotifier::pageCount(12), 3);
}

TEST_F(UserNotifierTest, WritesChangeTheListWithoutReloading) {
    signIn(QStringLiteral("admin@korvane.example"));
    // The state starts with ids 10 to 14, a total of 12 and page 3; the writes below must adjust
    // these values themselves.
    server_.on("GET", "/users", FakeReply::page(userList(10, 5), 12, 3, 5));
    server_.on("POST", "/users", FakeReply::envelope(userJson(99), 201));
    server_.on("PUT", "/users/11", FakeReply::envelope(userJson(11, "Nouveau", "Nom", 0)));
    server_.on("DELETE", "/users/12", FakeReply::empty(204));
    server_.on("DELETE", "/users/13", FakeReply::failure(403, "Interdit"));
    auto users = userNotifier();
    await(users->loadUsers());
    server_.clearRequests();

    const Result<User> created = await(users->createUser(QJsonObject{{"nom", "Yao"}}));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, 99);
    // The new account goes to the front of the page on show, which stays page 3. The list then
    // holds six rows, one more than the page size of 5.
    EXPECT_EQ(idsOf(users->state()), (QList<int>{99, 10, 11, 12, 13, 14}));
    EXPECT_EQ(users->state().total, 13);
    EXPECT_EQ(users->state().currentPage, 3);

    EXPECT_TRUE(await(users->updateUser(11, QJsonObject{{"actif", 0}})).has_value());
    // Index 2 is account 11, since the created 99 moved the others down by one.
    EXPECT_FALSE(users->state().users[2].actif);
    // The payload held just "actif", so this first name can only come from the server's reply.
    EXPECT_EQ(users->state().selectedUser->prenom, "Nouveau");

    EXPECT_TRUE(await(users->deleteUser(12)).has_value());
    EXPECT_EQ(idsOf(users->state()), (QList<int>{99, 10, 11, 13, 14}));
    EXPECT_EQ(users->state().total, 12);

    // A refused deletion must leave the row in place, and its failure is both returned to the
    // caller and kept in the state.
    const Result<void> refused = await(users->deleteUser(13));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), ServerFailure("Interdit"));
    EXPECT_EQ(users->state().error, std::optional<Failure>(ServerFailure("Interdit")));
    EXPECT_EQ(users->state().users.size(), 5);
    // The record was cleared after the first load, so an empty result means that no write fetched
    // the list again.
    EXPECT_TRUE(server_.requestsTo("GET", "/users").isEmpty());
    // None of the updates was of the signed-in administrator's account.
    EXPECT_TRUE(server_.requestsTo("GET", "/auth/verify").isEmpty());
}

TEST_F(UserNotifierTest, UpdatingTheOwnAccountRefreshesTheSession) {
    auto auth = signIn(QStringLiteral("admin@korvane.example"));
    server_.on("PUT", "/users/1", FakeReply::envelope(userJson(1)));
    // Drops the requests made while signing in, so that a verification found below was sent after
    // this point.
    server_.clearRequests();
    EXPECT_TRUE(await(userNotifier()->updateUser(1, QJsonObject{{"telephone", "01"}})).has_value());
    // The refresh may still be under way when updateUser() returns, so the test polls for it
    // instead of looking once.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !server_.requestsTo("GET", "/auth/verify").isEmpty(); }));
}

TEST_F(UserNotifierTest, SignOutReleasesTheListAndFilters) {
    auto auth = signIn(QStringLiteral("admin@korvane.example"));
    auto users = userNotifier();
    filterNotifier()->setRoleCode(QStringLiteral("agent"));
    await(users->loadUsers());
    ASSERT_FALSE(users->state().users.isEmpty());
    // A page asked just before signing out answers after it.
    server_.on("GET", "/users",
               FakeReply::page(userList(50, 5), 5, 1, 5).after(std::chrono::milliseconds(200)));
    // Still pending when the logout starts. Its five accounts would refill the emptied list if the
    // answer were applied.
    auto late = users->loadUsers();
    await(auth->logout());
    await(std::move(late));
    EXPECT_EQ(users->state(), UserState{});
    EXPECT_EQ(filterNotifier()->state(), UserFilterState{});
}

TEST_F(UserNotifierTest, ResetEmptiesTheListAndDropsTheLoadInFlight) {
    signIn(QStringLiteral("admin@korvane.example"));
    auto users = userNotifier();
    await(users->loadUsers());
    ASSERT_FALSE(users->state().users.isEmpty());
    server_.on("GET", "/users",
               FakeReply::page(userList(50, 5), 5, 1, 5).after(std::chrono::milliseconds(200)));
    auto late = users->loadUsers();
    users->reset();
    // The reset takes effect at once, while the load is still pending; the same comparison is
    // repeated after the answer has arrived.
    EXPECT_EQ(users->state(), UserState{});
    await(std::move(late));
    EXPECT_EQ(users->state(), UserState{}) << "an answer asked before the reset came in";
}

TEST_F(UserNotifierTest, DetailLoadKeepsAnEarlierErrorAndShowsTheUser) {
    signIn(QStringLiteral("admin@korvane.example"));
    server_.enqueue("GET", "/users", FakeReply::failure(500, "panne"));
    auto users = userNotifier();
    await(users->loadUsers());
    ASSERT_TRUE(users->state().error);
    // Account 3 comes from the seeded data. Its successful load must not be taken as a recovery of
    // the list, whose own load failed.
    await(users->loadUserById(3));
    ASSERT_TRUE(users->state().selectedUser);
    EXPECT_EQ(users->state().selectedUser->email, "agent@korvane.example");
    EXPECT_TRUE(users->state().error);
    EXPECT_FALSE(users->state().isLoading);
}

}  // namespace
