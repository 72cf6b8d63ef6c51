/*
 * Checks that the router follows the sign-in state. Each test starts the application on the
 * fixture's provider container, moves the auth notifier through restoring, signing in, signing out
 * or changing role, and then reads the location, the page and the shell from the router. The
 * stored session and the connectivity have to be set before start(), and a server reply has to be
 * queued before the call that uses it.
 */
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/presentation/login_page.h"
#include "support/qt_printers.h"

#include <QJsonObject>
#include <QPointer>

using namespace std::chrono_literals;

namespace {

// The application's router following the sign-in state, through the real providers.
class AuthRoutingTest : public AuthFixture {
  protected:
    // router() may be used only after this call, since it creates the application. Zero transition
    // durations let the tests read the new page without waiting for an animation.
    KorvaneApp& start() {
        app_ = std::make_unique<KorvaneApp>(container());
        app_->resize(1280, 720);
        app_->router().setTransitionDurations(0, 0);
        return *app_;
    }
    Router& router() { return app_->router(); }
    // Read from the container the application was given, so the tests act on the state its router
    // follows.
    std::shared_ptr<AuthNotifier> auth() { return container().read(authProvider); }

    // Starts the application with a stored session restored (offline, so without a request).
    void startSignedIn(const QString& role) {
        storeSession(session(7, role));
        connectivity_->setOnline(false);
        start();
        // A failed ASSERT leaves only this helper; the calling test goes on, and its own checks
        // follow.
        ASSERT_TRUE(settled(*auth()));
        ASSERT_EQ(auth()->state().status, AuthStatus::authenticated);
        // Online again, so that later calls can reach the fake server.
        connectivity_->setOnline(true);
    }

    // The id is the 7 that startSignedIn() stores, so the role is what a test varies.
    static FakeReply verifyAnswer(const QString& role) {
        return FakeReply::envelope(
            QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("role_code"), role}});
    }

    // A member of the derived class, so it is destroyed before the AuthFixture part it was built
    // on.
    std::unique_ptr<KorvaneApp> app_;
};

TEST_F(AuthRoutingTest, AStoredSessionRestoredAtStartLandsOnTheDashboard) {
    storeSession(session());
    connectivity_->setOnline(false);
    start();
    // The sign-in location is shown while the session is being restored.
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/login"));
    // The restore finishes from the event loop, so the location is polled for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return router().currentLocation() == QStringLiteral("/dashboard"); }, 5000));
    EXPECT_TRUE(router().isShellShown());
}

TEST_F(AuthRoutingTest, WithoutAStoredSessionTheSignInLocationStays) {
    start();
    // A QPointer turns null when its page is deleted. A page rebuilt in the same place is thus
    // noticed, even if the new one were to get the old address.
    QPointer<QWidget> page = router().currentPage();
    ASSERT_TRUE(settled(*auth()));
    EXPECT_EQ(auth()->state().status, AuthStatus::unauthenticated);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/login"));
    EXPECT_EQ(router().currentPage(), page.data());
    EXPECT_NE(qobject_cast<LoginPage*>(router().currentPage()), nullptr);

    // Signed out, every other location leads back to sign-in.
    router().go(QStringLiteral("/equipements/3"));
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/login"));
}

TEST_F(AuthRoutingTest, SigningOutFromADeepPageLandsOnTheSignInLocation) {
    startSignedIn(QStringLiteral("admin_national"));
    router().go(QStringLiteral("/equipements/3/modifier"));
    ASSERT_EQ(router().currentLocation(), QStringLiteral("/equipements/3/modifier"));

    await(auth()->logout());
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/login"));
    EXPECT_FALSE(router().isShellShown());
    // The stack is down to one entry, so no page of the ended session is left underneath to go
    // back to.
    EXPECT_EQ(router().stackLocations(), QStringList{QStringLiteral("/login")});
}

TEST_F(AuthRoutingTest, ARoleChangeThatTakesAwayTheCurrentPathLandsOnTheDashboard) {
    startSignedIn(QStringLiteral("admin_national"));
    router().go(QStringLiteral("/utilisateurs/3"));
    ASSERT_EQ(router().currentLocation(), QStringLiteral("/utilisateurs/3"));
    QPointer<QWidget> page = router().currentPage();

    // The same role: the page stays as it is.
    server().enqueue("GET", QStringLiteral("/auth/verify"),
                     verifyAnswer(QStringLiteral("admin_national")));
    // The answer repeats the role already held; the refresh must neither navigate nor rebuild the
    // page.
    await(auth()->refreshUser());
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/utilisateurs/3"));
    EXPECT_EQ(router().currentPage(), page.data());

    // A role that may not open user administration.
    server().enqueue("GET", QStringLiteral("/auth/verify"), verifyAnswer(QStringLiteral("agent")));
    await(auth()->refreshUser());
    // The new role is checked first, so that the move to the dashboard can be put down to it.
    EXPECT_EQ(auth()->state().user->role, QStringLiteral("agent"));
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/dashboard"));
}

TEST_F(AuthRoutingTest, ASignInPageSurvivesTheLoadingStateOfItsOwnCall) {
    start();
    ASSERT_TRUE(settled(*auth()));
    QPointer<QWidget> page = router().currentPage();
    ASSERT_FALSE(page.isNull());

    // A refused sign-in: loading, then error, on the same page.
    server().enqueue(
        "POST", QStringLiteral("/auth/login"),
        FakeReply::failure(401, QStringLiteral("Email ou mot de passe incorrect")).after(200ms));
    // Started but not yet awaited: the reply is held for 200 ms, which leaves time to read the
    // loading state.
    auto refused =
        auth()->login(QStringLiteral("admin@korvane.example"), QStringLiteral("mauvais1"));
    EXPECT_EQ(auth()->state().status, AuthStatus::loading);
    EXPECT_EQ(router().currentPage(), page.data());
    // The pending call is handed over to await(), so `refused` is not to be used after this.
    await(std::move(refused));
    EXPECT_EQ(auth()->state().status, AuthStatus::error);
    EXPECT_EQ(router().currentPage(), page.data());
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/login"));

    // An accepted one ends on the dashboard.
    const QJsonObject answer{
        {QStringLiteral("user"),
         QJsonObject{{QStringLiteral("id"), 1},
                     {QStringLiteral("email"), QStringLiteral("admin@korvane.example")},
                     {QStringLiteral("nom"), QStringLiteral("Kouassi")},
                     {QStringLiteral("prenom"), QStringLiteral("Awa")},
                     {QStringLiteral("role_code"), QStringLiteral("admin_national")}}},
        {QStringLiteral("token"), QStringLiteral("access-1")},
        {QStringLiteral("refresh_token"), QStringLiteral("refresh-1")}};
    server().enqueue("POST", QStringLiteral("/auth/login"),
                     FakeReply::envelope(answer).after(200ms));
    auto accepted =
        auth()->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!"));
    // 50 ms lets queued work run while the answer, due after 200 ms, is still out. A page replaced
    // by a delayed reaction to the loading state would show up here.
    QTest::qWait(50);
    EXPECT_EQ(auth()->state().status, AuthStatus::loading);
    EXPECT_EQ(router().currentPage(), page.data());
    await(std::move(accepted));
    EXPECT_EQ(auth()->state().status, AuthStatus::authenticated);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/dashboard"));
}

}  // namespace
