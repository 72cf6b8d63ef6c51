/*
 * Runs the whole application against a seeded fake server and checks what the shell around the
 * pages shows, where it navigates and which requests it sends. Each fixture test goes through
 * signIn, which builds the application, logs in and hands back the shell once its polling runs.
 * Tests then click shell parts or move the router, and read the widgets, the current location or
 * the requests the server recorded. Provider overrides have to be in place before signIn. The
 * sidebar is null in a narrow window and the polling is null once signed out, so both are read
 * from the shell again after such a change. The logout dialog's warning and the avatar loader are
 * tested without the application.
 */
#include "shared/shell/app_shell.h"
#include "app/korvane_app.h"
#include "core/notifications/notification_providers.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "features/auth/auth_fixture.h"
#include "features/messagerie/messagerie_providers.h"
#include "features/messagerie/presentation/call_overlay.h"
#include "features/notifications/notification_providers.h"
#include "features/offline/presentation/pending_writes_warning.h"
#include "features/users/presentation/profile_page.h"
#include "features/users/presentation/settings_page.h"
#include "features/users/presentation/user_detail_page.h"
#include "features/users/presentation/user_form_page.h"
#include "shared/components/deferred_page.h"
#include "shared/components/edit_route_page.h"
#include "shared/shell/app_header.h"
#include "shared/shell/avatar_loader.h"
#include "shared/shell/logout_dialog.h"
#include "shared/shell/navigation_drawer.h"
#include "shared/shell/notification_badge.h"
#include "shared/shell/profile_badge.h"
#include "shared/shell/shell_footer.h"
#include "shared/shell/shell_logo.h"
#include "shared/shell/sidebar.h"
#include "shared/shell/sidebar_entry.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// Reports success without playing, so the sound code takes its normal path and leaves the error
// text untouched.
class SilentPlayer : public SoundPlayer {
  public:
    bool configure(QString*) override { return true; }
    bool replay(QString*) override { return true; }
};

// The application signed in against the seeded fake server, as a user gets it.
class AppShellTest : public AuthFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first, because the lines below use its server and container.
        AuthFixture::SetUp();
        FakeSeedData::install(server());
        container().overrideProvider(notificationSoundProvider, [](ProviderContainer& c) {
            return std::make_shared<NotificationSound>(std::make_unique<SilentPlayer>(),
                                                       c.read(clockProvider));
        });
    }

    // Goes step by step: the start-up authentication state settles, the login completes, the
    // router shows the shell, then polling starts. A test therefore begins with the start sequence
    // under way and not halfway through the login. The width is applied before the shell exists,
    // so it decides from the start between sidebar and drawer. The checks are EXPECT because
    // gtest's fatal assertions need a function that returns void.
    AppShell& signIn(const QString& email = QStringLiteral("admin@korvane.example"),
                     int width = 1280) {
        app_ = std::make_unique<KorvaneApp>(container());
        app_->resize(width, 720);
        // Without transitions a test can read the current page right after go().
        app_->router().setTransitionDurations(0, 0);
        app_->show();
        EXPECT_TRUE(settled(*auth()));
        await(auth()->login(email, QStringLiteral("Korvane2025!")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return router().isShellShown(); }, 5000));
        AppShell* shell = app_->findChild<AppShell*>();
        EXPECT_NE(shell, nullptr);
        // The pointer is tested first because the polling exists just for the length of a session.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return shell->polling() && shell->polling()->isStarted(); }, 5000));
        return *shell;
    }
    Router& router() { return app_->router(); }
    std::shared_ptr<AuthNotifier> auth() { return container().read(authProvider); }

    // Looks through the children again on each turn of the event loop and accepts a visible dialog
    // alone, since one dismissed earlier may still be among them. Returns null when the wait times
    // out.
    LogoutDialog* waitForDialog() {
        LogoutDialog* dialog = nullptr;
        (void)QTest::qWaitFor([&] {  // a null answer is checked by the caller
            for (LogoutDialog* d : app_->findChildren<LogoutDialog*>()) {
                if (d->isVisible()) {
                    dialog = d;
                }
            }
            return dialog != nullptr;
        });
        return dialog;
    }

    // Null until signIn builds it, so router() and waitForDialog() need signIn first. As a member
    // of the derived fixture it is destroyed before whatever the base fixture owns.
    std::unique_ptr<KorvaneApp> app_;
};

TEST_F(AppShellTest, SigningInLeadsToTheShellWithItsSidebarAndHeaderInFrench) {
    AppShell& shell = signIn();
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/dashboard"));
    ASSERT_NE(shell.sidebar(), nullptr);
    EXPECT_EQ(shell.sidebar()->entryLabels().size(), 20);
    EXPECT_TRUE(shell.sidebar()->entry(QStringLiteral("Tableau de bord"))->isActive());
    EXPECT_EQ(shell.header()->title(), QStringLiteral("Tableau de bord"));
    EXPECT_FALSE(shell.header()->backButton()->isVisible());
    EXPECT_EQ(shell.header()->searchField()->placeholderText(), QStringLiteral("Rechercher..."));
    EXPECT_EQ(shell.header()->profileBadge()->shownName(), QStringLiteral("Awa Kouassi"));
    EXPECT_EQ(shell.header()->profileBadge()->role(), QStringLiteral("admin_national"));
    EXPECT_TRUE(shell.header()->profileBadge()->showsFallbackAvatar());
    EXPECT_EQ(shell.footer()->versionText(), QStringLiteral("v1.0.24"));
    EXPECT_EQ(shell.footer()->creditText(), QStringLiteral("Propulsé par Halvorix"));
    EXPECT_FALSE(shell.callOverlay()->isVisible());
    // The seeded server has three unread notifications.
    EXPECT_EQ(shell.header()->notificationBadge()->count(), 3);

    // The badge follows the server's count at the next poll.
    server().on("GET", QStringLiteral("/notifications/unread-count"),
                FakeReply::envelope(QJsonObject{{QStringLiteral("count"), 120}}));
    // Reporting the application as active prompts a poll now, which spares the test the wait for
    // the regular interval.
    shell.polling()->setApplicationState(Qt::ApplicationActive);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shell.header()->notificationBadge()->count() == 120; }));
}

TEST_F(AppShellTest, ThePageGoesIntoTheShellAndTheHeaderFollowsTheLocation) {
    AppShell& shell = signIn();
    // An address below a section takes its title and active entry from that section. Back leads to
    // the parent address, from /formations/12/modifier to /formations/12, and not to /dashboard,
    // where the user was before.
    router().go(QStringLiteral("/formations/12/modifier"));
    EXPECT_EQ(shell.content()->currentWidget(), router().currentPage());
    EXPECT_EQ(shell.header()->title(), QStringLiteral("Formations"));
    EXPECT_TRUE(shell.sidebar()->entry(QStringLiteral("Formations"))->isActive());
    ASSERT_TRUE(shell.header()->backButton()->isVisible());
    QTest::mouseClick(shell.header()->backButton(), Qt::LeftButton);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/formations/12"));

    router().go(QStringLiteral("/profile"));
    EXPECT_EQ(shell.header()->title(), QStringLiteral("Profil"));
    EXPECT_FALSE(shell.header()->backButton()->isVisible());
    // The profile page belongs to no sidebar section, so the entry that was active for Formations
    // has to be cleared as well.
    for (const QString& label : shell.sidebar()->entryLabels()) {
        EXPECT_FALSE(shell.sidebar()->entry(label)->isActive()) << label.toStdString();
    }

    QTest::mouseClick(shell.header()->notificationBadge(), Qt::LeftButton);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/notifications"));
    QTest::mouseClick(shell.header()->profileBadge(), Qt::LeftButton);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/profile"));
}

// The page a route shows, looking through the loader of screens built on demand and through an
// edit route's load of its item.
template <typename Page>
Page* shownPage(Router& router) {
    QWidget* page = router.currentPage();
    // The deferred page is unwrapped before the edit route, because what it builds may itself be
    // an edit route. Both fill in later, so each step waits for its content.
    if (auto* deferred = qobject_cast<DeferredPage*>(page)) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return deferred->content() != nullptr; }));
        page = deferred->content();
    }
    if (auto* edit = qobject_cast<EditRoutePage*>(page)) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->form() != nullptr; }));
        page = edit->form();
    }
    // Gives null when the page is of another type or did not load in time. Callers check for it.
    return qobject_cast<Page*>(page);
}

TEST_F(AppShellTest, TheAccountRoutesShowTheirPages) {
    signIn();
    router().go(QStringLiteral("/utilisateurs/3"));
    auto* detail = shownPage<UserDetailPage>(router());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->userId(), 3);

    // Without an account handed over, the edit route loads the account of its address.
    router().go(QStringLiteral("/utilisateurs/3/modifier"));
    auto* form = shownPage<UserFormPage>(router());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());

    router().go(QStringLiteral("/profile"));
    EXPECT_NE(shownPage<ProfilePage>(router()), nullptr);
    router().go(QStringLiteral("/parametres"));
    EXPECT_NE(shownPage<SettingsPage>(router()), nullptr);
}

TEST_F(AppShellTest, From1024PixelsTheSidebarOtherwiseTheDrawer) {
    // 1024 is the narrowest width with a sidebar and 1023 the widest without, so the test stands
    // on both sides of the limit.
    AppShell& shell = signIn(QStringLiteral("admin@korvane.example"), 1024);
    ASSERT_NE(shell.sidebar(), nullptr);
    EXPECT_FALSE(shell.header()->menuButton()->isVisible());
    EXPECT_TRUE(shell.header()->searchField()->isVisible());
    EXPECT_TRUE(shell.header()->profileBadge()->isVisible());

    app_->resize(1023, 720);
    // Lets the shell handle the resize before its parts are read.
    QTest::qWait(20);
    // The accessor returns null in a narrow window, so a sidebar pointer must not be kept across a
    // resize.
    EXPECT_EQ(shell.sidebar(), nullptr);
    EXPECT_TRUE(shell.header()->menuButton()->isVisible());
    EXPECT_FALSE(shell.header()->searchField()->isVisible());
    EXPECT_FALSE(shell.header()->profileBadge()->isVisible());

    router().go(QStringLiteral("/stock/articles"));
    QTest::mouseClick(shell.header()->menuButton(), Qt::LeftButton);
    NavigationDrawer* drawer = shell.drawer();
    EXPECT_TRUE(drawer->isOpen());
    EXPECT_EQ(drawer->tileLabels().size(), 22);
    // A child page selects two tiles, its own and that of its section.
    EXPECT_TRUE(drawer->isTileSelected(QStringLiteral("Stock")));
    EXPECT_TRUE(drawer->isTileSelected(QStringLiteral("Articles")));
    EXPECT_FALSE(drawer->isTileSelected(QStringLiteral("Tableau de bord")));

    drawer->tile(QStringLiteral("Carte"))->click();
    EXPECT_FALSE(drawer->isOpen());
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/carte"));
    // A stack with one location shows that the tile replaced /stock/articles and did not push on
    // top of it.
    EXPECT_EQ(router().stackLocations(), QStringList{QStringLiteral("/carte")});

    // Wide again: a new sidebar, expanded, no section opened by hand.
    app_->resize(1280, 720);
    QTest::qWait(20);
    ASSERT_NE(shell.sidebar(), nullptr);
    EXPECT_FALSE(shell.sidebar()->isCollapsed());
}

// The shell is drawn by the application style from its properties and palettes: none of its
// parts carries a style sheet, in either theme, so a theme change only repaints it.
TEST_F(AppShellTest, TheShellHoldsNoStyleSheetInEitherTheme) {
    // 1000 pixels is below the 1024 limit, so the drawer can be checked first and the sidebar
    // after the window is widened.
    AppShell& shell = signIn(QStringLiteral("admin@korvane.example"), 1000);
    QTest::mouseClick(shell.header()->menuButton(), Qt::LeftButton);
    ASSERT_TRUE(shell.drawer()->isOpen());
    // The palette belongs to the whole process. It is kept here and put back at the end, so that
    // later tests do not inherit the one left by the themes applied below.
    const QPalette palette = QApplication::palette();
    // Dark comes first, so the loop ends with the light theme applied.
    for (const ThemeData* theme : {&AppTheme::darkTheme(), &AppTheme::lightTheme()}) {
        SCOPED_TRACE(theme->dark ? "dark" : "light");
        AppTheme::apply(*theme);
        for (QWidget* part : std::initializer_list<QWidget*>{shell.header(), shell.drawer()}) {
            EXPECT_TRUE(part->styleSheet().isEmpty());
            // findChildren descends through nested widgets but leaves out the part itself, which
            // is why that is checked separately above.
            for (const QWidget* w : part->findChildren<QWidget*>()) {
                EXPECT_TRUE(w->styleSheet().isEmpty()) << qPrintable(w->metaObject()->className())
                                                       << " " << qPrintable(w->objectName());
            }
        }
    }
    app_->resize(1280, 720);
    QTest::qWait(20);
    ASSERT_NE(shell.sidebar(), nullptr);
    // The sidebar did not exist while the loop above ran, so it gets its own pass, under the light
    // theme.
    for (const QWidget* w : shell.sidebar()->findChildren<QWidget*>()) {
        EXPECT_TRUE(w->styleSheet().isEmpty()) << qPrintable(w->metaObject()->className());
    }
    // A style sheet set on the application would style the widgets without appearing in their own
    // styleSheet(), so it needs a check of its own.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    QApplication::setPalette(palette);
}

TEST_F(AppShellTest, TheSidebarShowsWhatTheRoleAndPermissionsAllow) {
    AppShell& shell = signIn(QStringLiteral("superviseur@korvane.example"));
    const QStringList labels = shell.sidebar()->entryLabels();
    // An entry that must be present keeps the two absences below from passing on an empty list.
    EXPECT_TRUE(labels.contains(QStringLiteral("Formations")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Utilisateurs")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Structures")));
}

TEST_F(AppShellTest, TheSidebarKeepsItsEntriesAndScrollUnlessWhatItShowsChanges) {
    AppShell& shell = signIn();
    Sidebar& sidebar = *shell.sidebar();
    auto* scroll = sidebar.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }));  // 720 px: it scrolls
    bar->setValue(bar->maximum());
    // This pointer serves as the entry's identity: if a rebuild replaced the entries, the lookup
    // further down would return a different one.
    SidebarEntry* settings = sidebar.entry(QStringLiteral("Paramètres"));
    ASSERT_NE(settings, nullptr);
    QTest::mouseClick(settings, Qt::LeftButton);
    ASSERT_TRUE(settings->isActive());
    settings->setFocus(Qt::TabFocusReason);  // as a keyboard user reaches it
    const int scrolled = bar->value();
    // A list built afresh would start at 0, so the comparison of scroll positions below means
    // something only from a position above 0.
    ASSERT_GT(scrolled, 0);
    // A copy, taken before the refresh puts a new token into the state.
    const QString oldToken = auth()->state().user->token;

    // A renewed token, the session read again after an account edit, a new name: the sidebar
    // shows none of them.
    EXPECT_TRUE(await(auth()->refreshToken()));
    ASSERT_NE(auth()->state().user->token, oldToken);
    await(auth()->refreshUser());
    // Edits a copy and hands it to the sidebar directly, so that the name is the one thing this
    // step changes.
    UserSession renamed = *auth()->state().user;
    renamed.prenom = QStringLiteral("Awa-Marie");
    sidebar.setSession(renamed);
    // Leaves time for a rebuild that might be put off to the event loop, so that it could not slip
    // past the checks.
    QTest::qWait(50);
    EXPECT_EQ(sidebar.entry(QStringLiteral("Paramètres")), settings);
    EXPECT_TRUE(settings->isActive());
    EXPECT_TRUE(settings->hasFocus());
    EXPECT_EQ(bar->value(), scrolled);

    // Permissions decide entries: losing one rebuilds the list without it.
    UserSession narrower = renamed;
    // The new name is carried over from the previous session, which leaves the lost permission as
    // the sole difference and so the sole cause of the rebuild.
    narrower.permissions.removeAll(QStringLiteral("structures.lire"));
    sidebar.setSession(narrower);
    EXPECT_FALSE(sidebar.entryLabels().contains(QStringLiteral("Structures")));
    // Looked up again, because the rebuild may have deleted the entry that settings points to. The
    // active mark has to be restored on the new one.
    EXPECT_TRUE(sidebar.entry(QStringLiteral("Paramètres"))->isActive());
}

TEST_F(AppShellTest, OneSectionOpensByHandAndTheCurrentPagesSectionStaysOpen) {
    AppShell& shell = signIn();
    Sidebar& sidebar = *shell.sidebar();
    const QString stock = QStringLiteral("Stock");
    const QString documents = QStringLiteral("Documents");
    sidebar.entry(stock)->click();
    EXPECT_TRUE(sidebar.isSectionOpen(stock));
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/dashboard"));  // never navigates
    sidebar.entry(documents)->click();
    EXPECT_TRUE(sidebar.isSectionOpen(documents));
    // Opening Documents by hand closes Stock, as one section at a time is open that way.
    EXPECT_FALSE(sidebar.isSectionOpen(stock));

    // Navigation opens the section of the new page by itself, although Documents was the last one
    // opened by hand.
    router().go(QStringLiteral("/stock/articles"));
    EXPECT_TRUE(sidebar.isSectionOpen(stock));
    EXPECT_TRUE(sidebar.entry(stock)->isActive());
    for (SidebarEntry* child : sidebar.childEntries(stock)) {
        EXPECT_TRUE(child->isActive()) << child->label().toStdString();
    }
    // Two clicks cover both directions, opening by hand and taking that back. After either, the
    // section of the current page has to remain open.
    sidebar.entry(stock)->click();
    sidebar.entry(stock)->click();
    EXPECT_TRUE(sidebar.isSectionOpen(stock));

    // Indexes start at 0, so this is the second child of Documents.
    sidebar.childEntries(documents).at(1)->click();
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/documents/logiciels"));
}

TEST_F(AppShellTest, TappingTheLogoCollapsesTheSidebarToAnIconRail) {
    AppShell& shell = signIn();
    Sidebar& sidebar = *shell.sidebar();
    EXPECT_EQ(sidebar.width(), Sidebar::kExpandedWidth);
    auto* logo = sidebar.findChild<ShellLogo*>(QStringLiteral("sidebarLogo"));
    QTest::mouseClick(logo, Qt::LeftButton);
    // The collapsed state changes with the click, whereas the width takes a while to reach its new
    // value and has to be awaited.
    EXPECT_TRUE(sidebar.isCollapsed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebar.width() == Sidebar::kCollapsedWidth; }, 2000));
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebar.width() == Sidebar::kExpandedWidth; }, 2000));
}

TEST_F(AppShellTest, SigningOutFromTheSidebarAsksFirstAndEndsTheShellSession) {
    AppShell& shell = signIn();
    auto* logout = shell.sidebar()->findChild<SidebarEntry*>(QStringLiteral("sidebarLogout"));
    logout->click();
    // The click returns while the dialog is still open, so the sign-out question does not block
    // the caller and the test can go on to answer it.
    LogoutDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Déconnexion"));
    // "Annuler" is a text button on the white dialog; only "Se déconnecter" is filled, in red.
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("logoutCancel"));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("logoutConfirm"));
    const QImage shot = dialog->grab().toImage();
    // Samples 3 pixels in from the left edge at mid height, which keeps clear of the corners.
    // mapTo turns the button's coordinates into those of the dialog's picture.
    const auto fillOf = [&](QPushButton* button) {
        return shot.pixel(button->mapTo(dialog, QPoint(3, button->height() / 2)));
    };
    EXPECT_EQ(fillOf(cancel), 0xFFFFFFFFu);
    // The value reads as alpha, red, green, blue: FF is opaque, then C6, 28 and 28 give the red.
    EXPECT_EQ(fillOf(confirm), 0xFFC62828u);
    cancel->click();
    // A sign-out started by mistake would need the event loop to get going, so it is given a
    // moment before the check.
    QTest::qWait(50);
    EXPECT_TRUE(auth()->state().isAuthenticated);

    logout->click();
    // Fetched again, since the dialog cancelled above need not be the one that now opens.
    dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("logoutConfirm"))->text(),
              QStringLiteral("Se déconnecter"));
    dialog->findChild<QPushButton*>(QStringLiteral("logoutConfirm"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !auth()->state().isAuthenticated; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return router().currentLocation() == QStringLiteral("/login"); }, 5000));
    // The shell itself is still there after the sign-out. Its polling went with the session.
    EXPECT_EQ(shell.polling(), nullptr);

    // Signing in again starts a new session with its own start sequence.
    const int reads = int(server().requestsTo("GET", QStringLiteral("/messagerie/non-lu")).size());
    await(auth()->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.polling() && shell.polling()->isStarted(); }));
    // Exactly one more read than before the login: the start sequence ran for the new session, and
    // ran once.
    EXPECT_EQ(server().requestsTo("GET", QStringLiteral("/messagerie/non-lu")).size(), reads + 1);
}

TEST_F(AppShellTest, OnceSignOutStartsNothingLeavesAndLateAnswersAreDropped) {
    // The incoming-call check every 40 ms, so that it ticks while the sign-out runs and after;
    // held while the test marks where the sign-out starts.
    auto checking = std::make_shared<bool>(true);
    // Installed before signIn, so that the application picks up this notifier. The flag is shared
    // with the notifier's callback through a shared_ptr, which lets the test pause the checks and
    // keeps the flag alive for as long as the notifier holds it.
    container().overrideProvider(appelProvider, [checking](ProviderContainer& c) {
        return std::make_shared<AppelNotifier>(
            c.read(appelRepositoryProvider), [] { return std::optional<int>(1); },
            [checking] { return *checking; }, 40ms);
    });
    AppShell& shell = signIn();
    // Makes sure the call check really ticks. Otherwise the silence expected after the sign-out
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !server().requestsTo("GET", QStringLiteral("/appels/actif")).isEmpty(); }));
    auto notifications = container().read(notificationStateProvider);
    const int shownCount = notifications->state().unreadCount;

    // A count is on its way when the sign-out starts, and the sign-out itself is slow.
    server().on("GET", QStringLiteral("/notifications/unread-count"),
                FakeReply::envelope(QJsonObject{{QStringLiteral("count"), 120}}).after(400ms));
    server().on("POST", QStringLiteral("/auth/logout"),
                FakeReply::envelope(QJsonObject()).after(300ms));
    // Both counts of a poll, once the server has them.
    const auto countsAsked = [&] {
        // The smaller of the two counts rises only when both requests have arrived: from 1 and 1,
        // a state of 2 and 1 still gives 1, and 2 and 2 gives 2.
        return std::min(
            server().requestsTo("GET", QStringLiteral("/notifications/unread-count")).size(),
            server().requestsTo("GET", QStringLiteral("/messagerie/non-lu")).size());
    };
    const qsizetype asked = countsAsked();
    // Starts the poll whose count answer is held back. That answer is due about 400 ms from here,
    // while the sign-out starts some 150 ms from here and takes 300 ms, so the count comes in with
    // the sign-out under way.
    shell.polling()->setApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return countsAsked() > asked; }));

    *checking = false;
    QTest::qWait(150);  // a check already sent reaches the server
    LogCapture log;
    // Marks the end of the recorded list, so that mid(before) later yields just what was sent from
    // here on.
    const qsizetype before = server().requests().size();
    *checking = true;
    // A QCoro task runs at once up to its first suspension. Holding it without awaiting means the
    // sign-out is already in progress when the next lines change the application state.
    QCoro::Task<void> signOut = auth()->logout();
    // The shell asks again while the sign-out runs.
    shell.polling()->setApplicationState(Qt::ApplicationInactive);
    shell.polling()->setApplicationState(Qt::ApplicationActive);
    // The task can be moved but not copied, so it is handed over to the wait.
    await(std::move(signOut));
    QTest::qWait(600);  // past the late answer, with several call checks due

    QStringList after;
    for (const RecordedRequest& request : server().requests().mid(before)) {
        after.append(QString::fromLatin1(request.method) + u' ' + request.path);
    }
    // Comparing the whole list rules out a poll, a call check and a second sign-out in one go.
    EXPECT_EQ(after, QStringList{QStringLiteral("POST /auth/logout")});
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("[SEVERE]"))) << line.toStdString();
    }
    // The count that came back after the sign-out was not taken.
    EXPECT_NE(notifications->state().unreadCount, 120);
    EXPECT_EQ(shownCount, 3);

    // A new session's requests go out again.
    server().clearRequests();
    // 5 differs from both the earlier 3 and the dropped 120, so seeing it proves that a fresh
    // answer was accepted.
    server().on("GET", QStringLiteral("/notifications/unread-count"),
                FakeReply::envelope(QJsonObject{{QStringLiteral("count"), 5}}));
    await(auth()->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifications->state().unreadCount == 5; }, 5000));
    // The recorded requests were cleared before the login, so an entry here comes from the new
    // session's call check.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !server().requestsTo("GET", QStringLiteral("/appels/actif")).isEmpty(); }));
}

TEST(LogoutDialogTest, WarnsOfTheOfflineChangesStillQueuedBeforeSigningOut) {
    const struct {
        int pending;
        LogoutDialog::Language language;
        const char* warning;  // null: no warning shown
    } cases[] = {
        {0, LogoutDialog::Language::french, nullptr},
        {1, LogoutDialog::Language::french,
         "1 modification faite hors ligne n'a pas encore été envoyée. Elle le sera à votre "
         "prochaine connexion."},
        {3, LogoutDialog::Language::french,
         "3 modifications faites hors ligne n'ont pas encore été envoyées. Elles le seront à "
         "votre prochaine connexion."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        LogoutDialog dialog(c.language, c.pending, nullptr);
        auto* warning = dialog.findChild<QLabel*>(QStringLiteral("logoutPendingWarning"));
        // With nothing queued the label is not created at all, as opposed to being created and
        // hidden.
        if (!c.warning) {
            EXPECT_EQ(warning, nullptr);
            continue;
        }
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->text(), QString::fromUtf8(c.warning));
        // Plain text keeps Qt from guessing whether the message is rich text.
        EXPECT_EQ(warning->textFormat(), Qt::PlainText);
    }
    // Passing false selects the English wording, and 2 takes its plural form.
    EXPECT_EQ(offlinePendingWritesWarning(2, false),
              QStringLiteral("2 changes made offline have not been sent yet. They will be sent "
                             "the next time you sign in."));
}

TEST_F(AppShellTest, CancellingTheDrawersSignOutLeavesTheUserSignedInWithTheDrawerClosed) {
    AppShell& shell = signIn(QStringLiteral("admin@korvane.example"), 900);
    QTest::mouseClick(shell.header()->menuButton(), Qt::LeftButton);
    shell.drawer()->logoutTile()->click();
    // The drawer closes as soon as the tile is clicked, before the question is answered, so
    // cancelling has no drawer to return to.
    EXPECT_FALSE(shell.drawer()->isOpen());
    LogoutDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    QTest::qWait(50);
    EXPECT_TRUE(auth()->state().isAuthenticated);
    EXPECT_EQ(router().currentLocation(), QStringLiteral("/dashboard"));
    EXPECT_FALSE(shell.drawer()->isOpen());
}

TEST(AvatarLoader, FetchesEachSourceThroughItsOwnWayAndKeepsTheImage) {
    // A real PNG made in memory, because the loader has to decode the bytes before it can return
    // an image.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    QStringList api;
    QStringList web;
    // Builds a fetcher that notes each address in the given list and answers with the picture. Two
    // lists, one for each fetcher, show which way a source went.
    auto answer = [png](QStringList* log) {
        return [png, log](QString target) -> QCoro::Task<Result<QByteArray>> {
            log->append(target);
            // The bytes go in as a parameter because a coroutine copies its parameters into its
            // own frame. Captures stay in the lambda object, a temporary here that would be gone
            // if the coroutine resumed later.
            return [](QByteArray bytes) -> QCoro::Task<Result<QByteArray>> {
                co_return bytes;
            }(png);
        };
    };
    AvatarLoader loader(QUrl(QStringLiteral("https://api.korvane.example")), answer(&api),
                        answer(&web));
    // A relative source goes to the API fetcher with a leading slash added. Both spellings thus
    // become /storage/a.png and share one kept image.
    EXPECT_FALSE(await(loader.load(QStringLiteral("storage/a.png"))).isNull());
    EXPECT_FALSE(await(loader.load(QStringLiteral("/storage/a.png"))).isNull());
    EXPECT_EQ(api, QStringList{QStringLiteral("/storage/a.png")});  // the second came from memory
    EXPECT_FALSE(await(loader.load(QStringLiteral("https://cdn.example.org/b.png"))).isNull());
    EXPECT_EQ(web, QStringList{QStringLiteral("https://cdn.example.org/b.png")});
    // A plain http source gives a null image, as does an empty one on the next line.
    EXPECT_TRUE(await(loader.load(QStringLiteral("http://cdn.example.org/c.png"))).isNull());
    EXPECT_TRUE(await(loader.load(QString())).isNull());
    // One request to the API and one to the web make 2, so neither of the refused sources reached
    // a fetcher.
    EXPECT_EQ(api.size() + web.size(), 2);
}

}  // namespace
