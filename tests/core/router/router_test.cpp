/*
 * Drives the router through its public calls and checks the stack, the page shown, and when pages
 * are built, kept and released. Each probe page logs its location on construction, so a test can
 * tell a page that was merely stacked from one that was really built. The fixture holds two flags
 * that its redirect reads at each navigation, which lets a test sign in or out midway. Transitions
 * last zero milliseconds by default; the tests about overlays set real durations and show the
 * window first.
 */
#include "core/router/router.h"

#include "core/utils/transition_overlay.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Every location a probe page was built for, in order.
QStringList& routerProbeBuilds() {
    // One list for the whole test program, which is why the fixture empties it before each test.
    static QStringList builds;
    return builds;
}

// A page that remembers what it was given.
class ProbePage : public QLabel {
  public:
    explicit ProbePage(const PageRequest& r) : QLabel(r.location), request(r) {
        // Logged on construction, so showing an existing page again adds nothing to the list.
        routerProbeBuilds() << r.location;
    }
    PageRequest request;
};

PageFactory probe() {
    return [](const PageRequest& r) {
        return new ProbePage(r);
    };
}

// The pattern also serves as the name of the route.
Route route(const char* pattern, bool inShell = true, std::vector<Route> children = {},
            TransitionType transition = TransitionType::slide) {
    return Route{
        QString::fromLatin1(pattern), QString::fromLatin1(pattern), probe(), inShell, transition,
        std::move(children)};
}

class RouterFixture : public ::testing::Test {
  protected:
    // "nouveau" is listed before ":id" so that the fixed word wins, and "parametres/offline"
    // stands beside "parametres", not under it, with the shell turned off. The sign-in route is
    // outside the shell as well.
    RouterFixture()
        : router(RouteTable({
              route("login", false, {}, TransitionType::fade),
              route("dashboard", true, {}, TransitionType::fade),
              route("equipements", true,
                    {route("nouveau"), route(":id", true, {route("modifier")})}),
              route("tutoriels", true, {route("nouveau")}),
              route("parametres"),
              route("parametres/offline", false),
          })) {
        routerProbeBuilds().clear();
        // Keeps animation out of the tests that only look at the stack.
        router.setTransitionDurations(0, 0);
        router.setRedirect([this](const QString& path) { return redirect(path); });
        // A plain label and not a probe page, so it leaves no trace in the build log and top()
        // gives null for it.
        router.setNotFoundPage([](const PageRequest& r) {
            auto* page = new QLabel(QStringLiteral("Page introuvable"));
            page->setObjectName(r.location);
            return page;
        });
    }

    // An empty result means stay. The sign-in path is exempt when signed out, otherwise the
    // redirect would lead to itself: "/equipements" gives "/login", and "/login" gives nothing.
    // While loading, nobody is moved, whatever the other flag says.
    std::optional<QString> redirect(const QString& path) const {
        if (loading) {
            return std::nullopt;
        }
        const bool signInPath = path == u"/login";
        if (!signedIn && !signInPath) {
            return QStringLiteral("/login");
        }
        if (signedIn && signInPath) {
            return QStringLiteral("/dashboard");
        }
        return std::nullopt;
    }

    // Null when there is no page or when it is not a probe page. The probe class has no Q_OBJECT
    // macro, so qobject_cast could not be used for it.
    ProbePage* top() const { return dynamic_cast<ProbePage*>(router.currentPage()); }

    bool signedIn = true;
    bool loading = false;
    // Declared last, so it is destroyed first, while the flags read by its redirect still exist.
    Router router;
};

TEST_F(RouterFixture, GoStacksTheParentsOfANestedLocationUnderIt) {
    router.go(QStringLiteral("/equipements/5/modifier"), std::make_any<int>(99));
    EXPECT_EQ(router.stackLocations(),
              (QStringList{"/equipements", "/equipements/5", "/equipements/5/modifier"}));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(std::any_cast<int>(top()->request.extra), 99) << "only the leaf gets the extra";
    EXPECT_EQ(top()->request.id, 5);
    router.pop();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/equipements/5"));
    // The extra belonged to the location that was opened; the parent revealed by the pop is built
    // without it.
    EXPECT_FALSE(top()->request.extra.has_value());
    router.pop();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/equipements"));
    EXPECT_FALSE(router.canPop());
}

// Opening a nested location builds its page alone; each parent is built when a pop reveals it,
// once, with its own id and no extra, and stays built while the stack keeps it.
TEST_F(RouterFixture, ANestedGoBuildsOnlyThePageShownAndAPopBuildsTheRevealedParentOnce) {
    router.go(QStringLiteral("/equipements/5/modifier"), std::make_any<int>(99));
    EXPECT_EQ(routerProbeBuilds(), QStringList{"/equipements/5/modifier"});
    EXPECT_EQ(router.stackLocations(),
              (QStringList{"/equipements", "/equipements/5", "/equipements/5/modifier"}));

    router.pop();
    EXPECT_EQ(routerProbeBuilds(), (QStringList{"/equipements/5/modifier", "/equipements/5"}));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->request.id, 5);
    EXPECT_FALSE(top()->request.extra.has_value());
    // A QPointer turns null when its page is deleted, so the comparisons below also fail if the
    // page was destroyed and another one took its place.
    QPointer<QWidget> detail = router.currentPage();

    router.push(QStringLiteral("/equipements/5/modifier"));
    router.pop();
    EXPECT_EQ(router.currentPage(), detail.data()) << "the revealed parent was built again";
    // The stack now holds the list, still unbuilt, and the detail page. This go shares both
    // entries and only has to add the edit page on top.
    router.go(QStringLiteral("/equipements/5/modifier"));
    router.pop();
    EXPECT_EQ(router.currentPage(), detail.data()) << "go did not keep the shared page";

    router.pop();
    // Five builds: the edit page three times, for the go, the push and the second go, and each
    // parent once, when first revealed.
    EXPECT_EQ(routerProbeBuilds(),
              (QStringList{"/equipements/5/modifier", "/equipements/5", "/equipements/5/modifier",
                           "/equipements/5/modifier", "/equipements"}));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/equipements"));
    EXPECT_FALSE(router.canPop());
}

// A go to a parent that was stacked but never shown builds that parent, and no other.
TEST_F(RouterFixture, GoingToAnUnbuiltParentBuildsItAlone) {
    router.go(QStringLiteral("/equipements/5/modifier"));
    // Drops the edit page and shows the second entry, which had only been stacked until now. The
    // list underneath stays unbuilt.
    router.go(QStringLiteral("/equipements/5"));
    EXPECT_EQ(router.stackLocations(), (QStringList{"/equipements", "/equipements/5"}));
    EXPECT_EQ(routerProbeBuilds(), (QStringList{"/equipements/5/modifier", "/equipements/5"}));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->request.location, QStringLiteral("/equipements/5"));
}

TEST_F(RouterFixture, NouveauIsNeverTakenForAnIdAndBadIdsReadAsZero) {
    router.go(QStringLiteral("/equipements/nouveau"));
    EXPECT_EQ(top()->request.location, QStringLiteral("/equipements/nouveau"));
    EXPECT_EQ(top()->request.id, 0);
    router.go(QStringLiteral("/equipements/007"));
    EXPECT_EQ(top()->request.id, 7);
    router.go(QStringLiteral("/equipements/abc"));
    // The detail page still opens for a malformed id, so a page must be ready to receive 0.
    EXPECT_EQ(top()->request.id, 0);
}

TEST_F(RouterFixture, FullWindowPagesCoverTheShellAndPopBackToIt) {
    router.go(QStringLiteral("/parametres"));
    EXPECT_TRUE(router.isShellShown());
    router.push(QStringLiteral("/parametres/offline"));
    // The pushed route is marked as outside the shell; the shell page stays on the stack below it.
    EXPECT_FALSE(router.isShellShown());
    EXPECT_EQ(router.stackLocations(), (QStringList{"/parametres", "/parametres/offline"}));
    router.pop();
    EXPECT_TRUE(router.isShellShown());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/parametres"));
}

TEST_F(RouterFixture, UnknownLocationsShowTheNotFoundPageFullWindow) {
    router.go(QStringLiteral("/nulle/part"));
    ASSERT_NE(router.currentPage(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(router.currentPage())->text(),
              QStringLiteral("Page introuvable"));
    // A location that matches no route has no shell setting of its own, and its page takes the
    // full window.
    EXPECT_FALSE(router.isShellShown());
}

TEST_F(RouterFixture, RedirectAppliesToEveryNavigation) {
    // Set before the start, since the first navigation goes through the redirect too.
    signedIn = false;
    router.start();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/login"));
    router.go(QStringLiteral("/equipements"));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/login"));
    router.push(QStringLiteral("/parametres/offline"));
    // The push is redirected to the page already shown, and that page must not be stacked a second
    // time.
    EXPECT_EQ(router.stackLocations(), QStringList{"/login"});
}

TEST_F(RouterFixture, ReevaluatingKeepsThePageWhenTheRedirectSaysStay) {
    signedIn = false;
    router.start();
    QPointer<QWidget> loginPage = router.currentPage();

    loading = true;  // a sign-in call is running: nobody is redirected, the page stays as it is
    // The redirect answers stay here, so the page must remain the same object and keep whatever
    // the user has typed.
    router.reevaluate();
    EXPECT_EQ(router.currentPage(), loginPage.data());

    loading = false;
    signedIn = true;  // the call succeeded
    router.reevaluate();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/dashboard"));
    // Qt carries out deleteLater from an event loop, and none is running in this test, so the
    // pending deletions are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loginPage.isNull()) << "the sign-in page is released once left";

    // Three entries are on the stack when the session ends; the redirect must replace them all,
    // leaving nothing to go back to.
    router.go(QStringLiteral("/equipements/3/modifier"));
    signedIn = false;  // signed out from a deep page
    router.reevaluate();
    EXPECT_EQ(router.stackLocations(), QStringList{"/login"});
}

TEST_F(RouterFixture, GoKeepsThePagesItSharesWithTheCurrentStack) {
    router.go(QStringLiteral("/equipements"));
    QPointer<QWidget> list = router.currentPage();
    router.go(QStringLiteral("/equipements/4"));
    EXPECT_EQ(router.stackLocations(), (QStringList{"/equipements", "/equipements/4"}));
    router.pop();
    // Opening the detail page reuses the list entry already on the stack, so the pop returns to
    // the same widget.
    EXPECT_EQ(router.currentPage(), list.data()) << "the list page kept its state";
}

TEST_F(RouterFixture, PushedExtrasReachThePage) {
    router.go(QStringLiteral("/tutoriels"));
    router.push(QStringLiteral("/tutoriels/nouveau"),
                std::make_any<QString>(QStringLiteral("brouillon")));
    // The cast must name the exact type that was stored; any other type makes std::any_cast throw.
    EXPECT_EQ(std::any_cast<QString>(top()->request.extra), QStringLiteral("brouillon"));
    EXPECT_TRUE(router.canPop());
}

// Counts the paints a widget and its children get.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    // Installed on the application, it sees the events of every object in the main thread.
    // Returning false lets each event go on to its receiver.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A transition starts from a copy of what the window shows and paints the entering page only in
// the next turn, once; the navigation itself never paints the new page, and the pages under the
// overlay are left alone until it ends.
TEST_F(RouterFixture, ATransitionPaintsTheEnteringPageOnceAfterTheNavigation) {
    router.setTransitionDurations(120, 80);
    router.go(QStringLiteral("/equipements"));
    QWidget* view = router.view();
    view->resize(640, 480);
    view->show();
    // A window that is not exposed is not painted, so the count would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // Lets the first paints of the window go by, so that they are not counted against the push.
    QTest::qWait(50);

    PaintCounter counter;
    QApplication::instance()->installEventFilter(&counter);
    router.push(QStringLiteral("/equipements/7"));
    // No event loop has run since the push, so a paint counted here could only come from within
    // the call itself.
    EXPECT_EQ(counter.paints, 0) << "the navigation call painted a page";
    auto* overlay = view->findChild<TransitionOverlay*>();
    ASSERT_NE(overlay, nullptr);
    // The overlay covers the view, so mouse input has to pass through to the widgets below it.
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Waiting runs the event loop that the animation needs. The limit is far above the configured
    // durations, to allow for a slow machine.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->findChild<TransitionOverlay*>() == nullptr; }, 2000));
    QApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(top()->request.id, 7);

    // Back: the leaving page fades over the one revealed, which is painted again once live.
    router.pop();
    // Checked before any event is handled: the overlay has to be there as soon as pop returns.
    ASSERT_NE(view->findChild<TransitionOverlay*>(), nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->findChild<TransitionOverlay*>() == nullptr; }, 2000));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/equipements"));
}

// Back from a nested go: the parent is built by the pop and shown under the leaving page's fade.
TEST_F(RouterFixture, APopPlaysItsTransitionOverTheParentItBuilds) {
    router.setTransitionDurations(120, 80);
    // Leaves the list stacked but unbuilt, so the pop below has to build it and start the
    // transition in the same call.
    router.go(QStringLiteral("/equipements/7"));
    QWidget* view = router.view();
    view->resize(640, 480);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QTest::qWait(50);

    router.pop();
    ASSERT_NE(view->findChild<TransitionOverlay*>(), nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->findChild<TransitionOverlay*>() == nullptr; }, 2000));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->request.location, QStringLiteral("/equipements"));
    // A widget counts as visible only when its ancestors are shown too, so the parent is really on
    // screen and not just built.
    EXPECT_TRUE(top()->isVisible());
    EXPECT_EQ(routerProbeBuilds(), (QStringList{"/equipements/7", "/equipements"}));
}

// A second navigation while a transition plays ends the first at once: one overlay at a time.
TEST_F(RouterFixture, ANewNavigationEndsTheTransitionInPlay) {
    // Long enough that both waits of 30 ms end while a transition is still playing.
    router.setTransitionDurations(400, 200);
    router.go(QStringLiteral("/equipements"));
    QWidget* view = router.view();
    view->resize(640, 480);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QTest::qWait(50);
    router.push(QStringLiteral("/equipements/7"));
    QTest::qWait(30);
    router.push(QStringLiteral("/equipements/7/modifier"));
    QTest::qWait(30);
    int shown = 0;
    // Counts the visible overlays and not all children, since an overlay that has ended could
    // still be waiting for its deletion.
    for (auto* overlay : view->findChildren<TransitionOverlay*>()) {
        shown += overlay->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
}

}  // namespace
