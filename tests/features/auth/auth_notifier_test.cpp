/*
 * Drives an AuthNotifier through restoring, signing in, renewing, reading the user again and
 * signing out, and checks its state, its timer, the stored secrets and the requests the fake
 * server got. Tests build their containers through AuthFixture, wait with settled() for the
 * restore to end, and call record() where the order of statuses matters. Containers made in one
 * test share store_ and the preferences file, so a second one plays the next start of the program;
 * tests that need a clean start for each case replace the store first.
 */
#include "features/auth/auth_fixture.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QJsonObject>
#include <QTcpSocket>

using namespace std::chrono_literals;

namespace {

class AuthNotifierTest : public AuthFixture {
  protected:
    // Every status the state goes through from now on, in order.
    void record(AuthNotifier& auth) {
        statuses_.clear();
        // The state held at this moment is not reported: the list begins with the next change,
        // which is why the expected lists never start with the current status.
        subscription_ = auth.listen([this](const AuthState& s) { statuses_.append(s.status); });
    }

    QList<AuthStatus> statuses_;
    // Declared after statuses_, so it is destroyed before the list its callback appends to. The
    // fixture's container_ is a base class member and outlives both.
    Subscription subscription_;
};

TEST_F(AuthNotifierTest, RestoringAtCreationGoesThroughLoadingToItsOutcome) {
    UserSession waitingForCode = session();
    waitingForCode.mfaRequired = true;
    UserSession withoutToken = session();
    withoutToken.token.clear();
    struct Case {
        const char* name;
        std::optional<UserSession> stored;
        AuthStatus outcome;
    };
    const Case cases[] = {
        {"no stored session", std::nullopt, AuthStatus::unauthenticated},
        {"a valid stored session, offline", session(), AuthStatus::authenticated},
        {"a session stopped at its MFA step", waitingForCode, AuthStatus::unauthenticated},
        {"a session without a token", withoutToken, AuthStatus::unauthenticated},
    };
    // Offline, a stored session is judged by what the store holds, without asking the server; the
    // check after the loop that no request arrived relies on this.
    connectivity_->setOnline(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // makeContainer hands the current store_ to the container, so the new store has to be in
        // place, and filled, before the container is made.
        store_ = std::make_shared<InMemorySecureStore>();
        if (c.stored) {
            storeSession(*c.stored);
        }
        auto container = makeContainer();
        auto auth = authOf(*container);
        // The restore starts at the next turn of the event loop. Nothing has run yet, so the state
        // is still initial and record() can be attached in time to see loading.
        EXPECT_EQ(auth->state(), AuthState::initial());
        record(*auth);
        ASSERT_TRUE(settled(*auth));
        EXPECT_EQ(statuses_, (QList<AuthStatus>{AuthStatus::loading, c.outcome}));
        const bool signedIn = c.outcome == AuthStatus::authenticated;
        EXPECT_EQ(auth->state().isAuthenticated, signedIn);
        EXPECT_EQ(auth->state().user, signedIn ? c.stored : std::nullopt);
        EXPECT_FALSE(auth->state().errorMessage.has_value());
        EXPECT_EQ(auth->isRefreshTimerActive(), signedIn);
    }
    EXPECT_TRUE(server().requests().isEmpty());
}

TEST_F(AuthNotifierTest, SignInWithAnMfaStepAndAWrongCodeOnTheWay) {
    FakeSeedData::install(server());
    auto auth = authOf(container());
    ASSERT_TRUE(settled(*auth));
    record(*auth);

    await(auth->login(QStringLiteral("chef@korvane.example"), QStringLiteral("Korvane2025!")));
    AuthState state = auth->state();
    EXPECT_EQ(state.status, AuthStatus::mfaRequired);
    ASSERT_TRUE(state.user.has_value());
    // At this step the token of the user is the one that stands for the pending sign-in, and the
    // state offers it as mfaToken.
    EXPECT_EQ(state.mfaToken, state.user->token);
    EXPECT_FALSE(state.isAuthenticated);
    EXPECT_FALSE(auth->isRefreshTimerActive());

    // A failed sign-in keeps the user the state held.
    await(auth->login(QStringLiteral("chef@korvane.example"), QStringLiteral("mauvais1")));
    EXPECT_EQ(auth->state().status, AuthStatus::error);
    EXPECT_EQ(auth->state().errorMessage, QStringLiteral("Email ou mot de passe incorrect"));
    EXPECT_EQ(auth->state().user, state.user);
    EXPECT_FALSE(auth->state().isAuthenticated);

    // The failed sign-in left the state in error, so the code step is opened again before a code
    // is tried.
    await(auth->login(QStringLiteral("chef@korvane.example"), QStringLiteral("Korvane2025!")));
    state = auth->state();
    // A wrong code leads back to mfaRequired with the same mfaToken, so another code can be tried
    // without the password.
    EXPECT_FALSE(await(auth->verifyMfa(QStringLiteral("000000"))));
    EXPECT_EQ(auth->state().status, AuthStatus::mfaRequired);
    EXPECT_EQ(auth->state().errorMessage, QStringLiteral("Code invalide"));
    EXPECT_EQ(auth->state().mfaToken, state.mfaToken);

    // Spaces around the code are accepted.
    EXPECT_TRUE(await(auth->verifyMfa(QStringLiteral(" 123456 "))));
    EXPECT_EQ(auth->state().status, AuthStatus::authenticated);
    EXPECT_TRUE(auth->state().isAuthenticated);
    EXPECT_FALSE(auth->state().mfaToken.has_value());
    EXPECT_FALSE(auth->state().errorMessage.has_value());
    EXPECT_TRUE(auth->state().user->mfaVerified);
    EXPECT_TRUE(auth->isRefreshTimerActive());
    // Five operations ran, three sign-ins and two codes, and each gives loading followed by its
    // outcome, hence ten entries.
    EXPECT_EQ(statuses_,
              (QList<AuthStatus>{AuthStatus::loading, AuthStatus::mfaRequired, AuthStatus::loading,
                                 AuthStatus::error, AuthStatus::loading, AuthStatus::mfaRequired,
                                 AuthStatus::loading, AuthStatus::mfaRequired, AuthStatus::loading,
                                 AuthStatus::authenticated}));
}

TEST_F(AuthNotifierTest, AnMfaCodeWithoutAPendingStepSendsNothing) {
    auto auth = authOf(container());
    ASSERT_TRUE(settled(*auth));
    // Nothing was stored, so the restore ended signed out and there is no pending token to send
    // with the code. The call fails before it reaches the network.
    EXPECT_FALSE(await(auth->verifyMfa(QStringLiteral("123456"))));
    EXPECT_EQ(auth->state().status, AuthStatus::error);
    EXPECT_EQ(auth->state().errorMessage,
              QStringLiteral("Session expirée. Veuillez vous reconnecter."));
    EXPECT_TRUE(server().requestsTo("POST", QStringLiteral("/auth/mfa/verify")).isEmpty());
}

TEST_F(AuthNotifierTest, ARenewalOnTheTimerKeepsTheUserSignedInAndRestartsIt) {
    FakeSeedData::install(server());
    auto auth = authOf(container(), 150ms);
    ASSERT_TRUE(settled(*auth));
    await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    const QString first = auth->state().user->token;

    // One renewal would only show that the timer fired; the second shows that it was started again
    // afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server().tokens().refreshCount() >= 2; }, 5000));
    // The server counts a renewal before the client has handled the answer, so the new token in
    // the state needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth->state().user->token != first; }, 5000));
    EXPECT_EQ(auth->state().status, AuthStatus::authenticated);
    EXPECT_TRUE(auth->state().isAuthenticated);
    EXPECT_TRUE(auth->isRefreshTimerActive());
    EXPECT_EQ(stored("auth_token"), auth->state().user->token);
}

TEST_F(AuthNotifierTest, ARenewalRefusedOnTheTimerSignsTheUserOut) {
    FakeSeedData::install(server());
    auto auth = authOf(container(), 150ms);
    ASSERT_TRUE(settled(*auth));
    await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    // This takes the place of the seeded route, so renewals are refused from here on, whereas
    // enqueue() supplies an answer for a single request.
    server().on("POST", QStringLiteral("/auth/refresh"),
                FakeReply::failure(401, QStringLiteral("Refresh token invalide ou expiré")));
    record(*auth);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return auth->state().status == AuthStatus::unauthenticated; }, 5000));
    EXPECT_FALSE(auth->state().isAuthenticated);
    EXPECT_EQ(auth->state().errorMessage,
              QStringLiteral("Session expirée, veuillez vous reconnecter"));
    // A renewal on the timer does not pass through loading: the only change seen is the final
    // sign-out.
    EXPECT_EQ(statuses_, (QList<AuthStatus>{AuthStatus::unauthenticated}));
    EXPECT_FALSE(auth->isRefreshTimerActive());
    EXPECT_TRUE(storageEmpty());
    // The server already refused the session: no sign-out call follows.
    EXPECT_TRUE(server().requestsTo("POST", QStringLiteral("/auth/logout")).isEmpty());
}

TEST_F(AuthNotifierTest, ARefreshRefusedBehindAnyCallEndsTheSessionAndNothingMoreIsSent) {
    struct Case {
        const AppLocalizations& l10n;
        QString told;
    };
    const Case cases[] = {
        {AppLocalizationsFr::instance(),
         QStringLiteral("Session expirée, veuillez vous reconnecter")},
        {AppLocalizationsEn::instance(), QStringLiteral("Session expired, please sign in again")},
    };
    FakeSeedData::install(server());
    // With tokens required, the server refuses the poll below once its access token has expired,
    // and that refusal is what sets off the refresh.
    server().setRequireToken(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        // The message is made in the language in force when the session ends, so the locale is set
        // before the container exists and lasts until the end of the case.
        ScopedLocalizations locale(c.l10n);
        auto container = makeContainer();
        auto auth = authOf(*container);
        ASSERT_TRUE(settled(*auth));
        await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated);
        server().tokens().expireAccessTokens();
        server().enqueue(
            "POST", QStringLiteral("/auth/refresh"),
            FakeReply::failure(401, QStringLiteral("Refresh token invalide ou expiré")));
        // Drops the requests of the sign-in, so that the list compared below holds only what
        // follows the expiry.
        server().clearRequests();

        // A poll finds the access token expired and its refresh refused.
        auto api = container->read(apiClientProvider);
        EXPECT_FALSE(await(api->get(QStringLiteral("/notifications/unread-count"))).has_value());
        // The session has already ended when the call returns, so no wait is needed here.
        EXPECT_EQ(auth->state().status, AuthStatus::unauthenticated);
        EXPECT_FALSE(auth->state().isAuthenticated);
        EXPECT_EQ(auth->state().errorMessage, c.told);
        EXPECT_FALSE(auth->isRefreshTimerActive());
        EXPECT_FALSE(await(container->read(authRepositoryProvider)->getCurrentUser()).has_value());
        EXPECT_TRUE(storageEmpty());
        // Leaves time for a late request, such as a sign-out or a repeated poll, to arrive before
        // the list is taken.
        QTest::qWait(200);
        QStringList paths;
        for (const RecordedRequest& got : server().requests()) {
            paths.append(got.path);
        }
        // The poll is not sent again after the refused refresh, and no /auth/logout follows.
        EXPECT_EQ(paths, (QStringList{QStringLiteral("/notifications/unread-count"),
                                      QStringLiteral("/auth/refresh")}));
    }
}

TEST_F(AuthNotifierTest, ARenewalThatCannotReachTheServerLeavesTheUserSignedIn) {
    FakeSeedData::install(server());
    auto auth = authOf(container(), 150ms);
    ASSERT_TRUE(settled(*auth));
    await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    const AuthState signedIn = auth->state();

    // The server goes away; whatever now listens on its port drops every connection.
    const quint16 port = server().port();
    server_.reset();
    QTcpServer dropper;
    ASSERT_TRUE(dropper.listen(QHostAddress::LocalHost, port));
    int attempts = 0;
    // Counting the dropped connections tells the test that renewals were really tried; a port
    // where nothing listens could not show that.
    QObject::connect(&dropper, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = dropper.nextPendingConnection()) {
            ++attempts;
            socket->abort();
            socket->deleteLater();
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return attempts >= 3; }, 5000));
    // The whole state is compared, so a failed renewal may leave neither an error message nor
    // another token behind.
    EXPECT_EQ(auth->state(), signedIn);
    EXPECT_TRUE(auth->isRefreshTimerActive());
    EXPECT_EQ(stored("auth_token"), signedIn.user->token);
}

TEST_F(AuthNotifierTest, SignOutWithTheServerDownEndsSignedOutAndNoRenewalFollows) {
    storeSession(session());
    // The session is restored offline from the store, which gives a signed-in user although the
    // server cannot be reached.
    connectivity_->setOnline(false);
    auto container = makeContainer(serverDown());
    auto auth = authOf(*container, 100ms);
    ASSERT_TRUE(settled(*auth));
    ASSERT_EQ(auth->state().status, AuthStatus::authenticated);
    // From here the device counts as online while the server stays down, which is the combination
    // under test.
    connectivity_->setOnline(true);
    record(*auth);

    await(auth->logout());
    EXPECT_EQ(auth->state(), AuthState::signedOut());
    EXPECT_FALSE(auth->isRefreshTimerActive());
    EXPECT_TRUE(storageEmpty());
    // Long enough for about four renewals at 100 ms; had the timer survived the sign-out, its
    // effects on the state would show in statuses_.
    QTest::qWait(400);
    EXPECT_EQ(statuses_, (QList<AuthStatus>{AuthStatus::loading, AuthStatus::unauthenticated}));
}

TEST_F(AuthNotifierTest, ReadingTheUserAgainReplacesItOnlyWhenItWorks) {
    storeSession(session());
    connectivity_->setOnline(false);
    auto auth = authOf(container());
    ASSERT_TRUE(settled(*auth));
    connectivity_->setOnline(true);
    const AuthState before = auth->state();

    // No seed data is installed here, so each call to refreshUser() consumes the one answer queued
    // just before it. A failed reading leaves the state exactly as it was, without an error
    // message.
    server().enqueue("GET", QStringLiteral("/auth/verify"),
                     FakeReply::failure(500, QStringLiteral("Indisponible")));
    await(auth->refreshUser());
    EXPECT_EQ(auth->state(), before);

    // The answer carries only the role. The user takes it over and keeps what the answer lacks, so
    // the id stays 7.
    server().enqueue("GET", QStringLiteral("/auth/verify"),
                     FakeReply::envelope(QJsonObject{
                         {QStringLiteral("role_code"), QStringLiteral("chef_service")}}));
    await(auth->refreshUser());
    EXPECT_EQ(auth->state().status, AuthStatus::authenticated);
    EXPECT_EQ(auth->state().user->role, QStringLiteral("chef_service"));
    EXPECT_EQ(auth->state().user->id, before.user->id);
}

}  // namespace

// Signing out has to end the session in the state even when the store refuses to delete it. The
// user is told only if something remains stored, and a later start must not bring it back.
TEST_F(AuthNotifierTest, AKeyringThatRefusesTheDeletionAtSignOutIsToldAndNeverRestored) {
    struct Case {
        const char* name;
        int refusals;  // removals the keyring refuses before it recovers
        bool told;
    };
    // With 1 refusal the retry succeeds, the store ends empty and no message is shown. 1000 is far
    // more than one sign-out tries, so every removal fails and the session stays in the store.
    const Case cases[] = {
        {"refused once: the retry deletes it", 1, false},
        {"refused throughout", 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_ = std::make_shared<InMemorySecureStore>();
        // The containers share the preferences file as well as the store, so both are renewed to
        // keep one case from affecting the next.
        QFile::remove(preferencesPath_);
        storeSession(session());
        auto container = makeContainer(serverDown());
        auto auth = authOf(*container);
        ASSERT_TRUE(settled(*auth));
        ASSERT_EQ(auth->state().status, AuthStatus::authenticated);

        // Set just before the sign-out, so that the refusals are counted from its first removal
        // and none is used up by the restore.
        store_->failNextRemovals(c.refusals);
        await(auth->logout());
        EXPECT_FALSE(auth->state().isAuthenticated);
        EXPECT_EQ(auth->state().errorMessage.has_value(), c.told);
        EXPECT_EQ(storageEmpty(), !c.told);
        // The store takes deletions again before the next start, which can then clear what was
        // left.
        store_->failNextRemovals(0);

        // The next start never brings the session back, and deletes what was left.
        auto nextRun = makeContainer(serverDown());
        auto restored = authOf(*nextRun);
        ASSERT_TRUE(settled(*restored));
        // The first container restored its session under the same conditions, with the server down
        // too, so the refusal here is not due to the unreachable server.
        EXPECT_EQ(restored->state().status, AuthStatus::unauthenticated);
        EXPECT_TRUE(storageEmpty());
    }
}

// Here the server ends the session instead of the user, in two ways: by refusing the renewal, or
// by refusing the poll again after a renewal that worked. Both must leave a session that no later
// start restores, even if the store could not delete it.
TEST_F(AuthNotifierTest, ASessionTheServerRefusedButTheKeyringKeptIsNeverRestored) {
    struct Case {
        const char* name;
        bool renewalRefused;  // otherwise the renewal works and the request sent again is refused
    };
    const Case cases[] = {
        {"the renewal is refused", true},
        {"the request sent with the renewed token is refused", false},
    };
    FakeSeedData::install(server());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_ = std::make_shared<InMemorySecureStore>();
        QFile::remove(preferencesPath_);
        auto container = makeContainer();
        auto auth = authOf(*container);
        ASSERT_TRUE(settled(*auth));
        await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated);
        const FakeReply refused =
            FakeReply::failure(401, QStringLiteral("Refresh token invalide ou expiré"));
        // The first poll gets a 401 although its token is still valid, which makes the client try
        // a renewal.
        server().enqueue("GET", QStringLiteral("/notifications/unread-count"), refused);
        if (c.renewalRefused) {
            server().enqueue("POST", QStringLiteral("/auth/refresh"), refused);
        } else {
            // The renewal goes to the seeded route and succeeds; this second queued answer then
            // meets the poll sent again with the new token.
            server().enqueue("GET", QStringLiteral("/notifications/unread-count"), refused);
        }
        // Set after the sign-in, so that the refusals hit the removals made when the session ends.
        store_->failNextRemovals(1000);

        auto api = container->read(apiClientProvider);
        EXPECT_FALSE(await(api->get(QStringLiteral("/notifications/unread-count"))).has_value());
        EXPECT_EQ(auth->state().status, AuthStatus::unauthenticated);
        EXPECT_FALSE(storageEmpty());  // the keyring kept it
        store_->failNextRemovals(0);

        // The next start never brings it back, and deletes what was left.
        auto nextRun = makeContainer(serverDown());
        auto restored = authOf(*nextRun);
        ASSERT_TRUE(settled(*restored));
        EXPECT_EQ(restored->state().status, AuthStatus::unauthenticated);
        EXPECT_TRUE(storageEmpty());
    }
}

// The mark of a session the keyring kept concerns that session only: one signed in afterwards,
// once the keyring takes deletions again, is stored in its place and restored at the next start.
TEST_F(AuthNotifierTest, ASessionSignedInAfterARevokedOneIsRestoredAtTheNextStart) {
    FakeSeedData::install(server());
    store_ = std::make_shared<InMemorySecureStore>();
    QFile::remove(preferencesPath_);
    auto container = makeContainer();
    auto auth = authOf(*container);
    ASSERT_TRUE(settled(*auth));
    await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    ASSERT_TRUE(auth->state().isAuthenticated);
    // Produces the leftover: the sign-out ends the session but cannot remove it from the store.
    store_->failNextRemovals(1000);
    await(auth->logout());
    ASSERT_FALSE(storageEmpty());  // kept by the keyring, and marked revoked
    store_->failNextRemovals(0);

    // The same container signs in again, with the same account, so only the new session differs
    // from the revoked one.
    await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    ASSERT_TRUE(auth->state().isAuthenticated);

    auto nextRun = makeContainer(serverDown());
    auto restored = authOf(*nextRun);
    ASSERT_TRUE(settled(*restored));
    // The server is down in this run, so the session comes from the store; a mark still in force
    // would have ended the restore signed out.
    EXPECT_EQ(restored->state().status, AuthStatus::authenticated);
}
