/*
 * Assembles the frame around the pages and keeps it in step with the router's location, the
 * signed-in session and the window width. A location change starts or ends polling and refreshes
 * title, back button and menus; a session change refreshes the user's data; a resize chooses
 * between sidebar and drawer. Location and session are stored because the sidebar is destroyed and
 * rebuilt, and a new one is filled from them. Coroutines that use the shell after a wait hold a
 * guarded pointer and test it first.
 */
#include "shared/shell/app_shell.h"
#include "shared/navigation/app_paths.h"

#include "core/notifications/notification_providers.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "core/updates/app_update_flow.h"
#include "core/updates/update_providers.h"
#include "features/auth/auth_providers.h"
#include "features/messagerie/messagerie_providers.h"
#include "features/messagerie/presentation/call_overlay.h"
#include "features/notifications/notification_providers.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "l10n/app_localizations.h"
#include "shared/components/responsive_layout.h"
#include "shared/shell/app_header.h"
#include "shared/shell/logout_dialog.h"
#include "shared/shell/navigation_drawer.h"
#include "shared/shell/shell_footer.h"
#include "shared/shell/shell_navigation.h"
#include "shared/shell/shell_providers.h"
#include "shared/shell/sidebar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

ShellPolling::Services pollingServices(ProviderContainer& container,
                                       std::function<void()> checkForUpdate) {
    ShellPolling::Services services;
    services.notifications = container.read(notificationStateProvider);
    services.messagerie = container.read(messagerieStateProvider);
    services.sound = container.read(notificationSoundProvider);
    // Reading the preference's notifier loads the stored choice into the sound.
    services.loadSoundPreference = [&container] {
        (void)container.read(notificationSoundEnabledProvider);
    };
    services.calls = container.read(appelProvider);
    services.offline = container.read(offlineProvider);
    services.checkForUpdate = std::move(checkForUpdate);
    return services;
}

}  // namespace

// The container and the router are kept as references and must outlive the shell.
AppShell::AppShell(ProviderContainer& container, Router& router,
                   std::shared_ptr<const ModuleRegistry> modules, Options options, QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      modules_(std::move(modules)),
      options_(options) {
    setObjectName(QStringLiteral("appShell"));

    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("shellMain"));
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new AppHeader(main);
    content_ = new QStackedWidget(main);
    content_->setObjectName(QStringLiteral("shellContent"));
    footer_ = new ShellFooter(main);
    column->addWidget(header_);
    column->addWidget(content_, 1);
    column->addWidget(footer_);
    row_->addWidget(main, 1);

    // The drawer, the snack bar and the call layer are children of the shell but not part of the
    // row, so they take no room from the page. Being created after the main column, they stack
    // above it.
    drawer_ = new NavigationDrawer(this, *modules_);
    snackBar_ = new InlineSnackBar(this);
    container_.read(shellSnackBarsProvider)->attach(snackBar_, snackBar_);
    callOverlay_ = new CallOverlay(container_.read(appelProvider), this);

    connect(header_, &AppHeader::menuRequested, drawer_, &NavigationDrawer::open);
    connect(header_, &AppHeader::backRequested, this, &AppShell::goBack);
    connect(header_, &AppHeader::notificationsRequested, this,
            [this] { router_.go(AppPaths::notifications()); });
    connect(header_, &AppHeader::profileRequested, this,
            [this] { router_.go(AppPaths::profile()); });
    connect(drawer_, &NavigationDrawer::navigateRequested, this,
            [this](const QString& route) { router_.go(route); });
    connect(drawer_, &NavigationDrawer::logoutRequested, this, [this] { confirmDrawerLogout(); });

    // The callback writes to the drawer and the header, so it is registered once both exist. A
    // user left in a state that is not authenticated is ignored and treated as no session.
    container_.read(authProvider)->watch(this, [this](const AuthState& state) {
        applySession(state.isAuthenticated ? state.user : std::nullopt);
    });
    container_.read(unreadCountProvider)->watch(this, [this](const int& count) {
        header_->setUnreadCount(count);
    });
    connect(&router_, &Router::locationChanged, this, &AppShell::onLocationChanged);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Outside a session there is nothing to inform. A change missed then is not lost,
                // since beginSession passes the current application state to the new object.
                if (polling_) {
                    polling_->setApplicationState(state);
                }
            });

    updateFlow_ = AppUpdateFlow::standard(
        container_.read(appUpdateCheckerProvider),
        [snackBars = container_.read(shellSnackBarsProvider)](const QString& text) {
            snackBars->showSnackBar(text, SnackBarKind::error);
        });
    applyWidth();
}

AppShell::~AppShell() = default;

void AppShell::onLocationChanged() {
    // The session lasts while an in-shell page is in the stack, also under a full-window page
    // pushed above it.
    QString location;
    // The loop runs to the end on purpose: the last in-shell entry wins. With in-shell pages A and
    // B followed by a full-window page C, the location is that of B.
    for (const QString& entry : router_.stackLocations()) {
        const std::optional<RouteMatch> match = router_.table().match(entry);
        if (match && match->inShell()) {
            location = RouteTable::pathOf(entry);
        }
    }
    // No in-shell page is left, so the session ends. The stored location and pattern keep their
    // last values until the next in-shell page.
    if (location.isEmpty()) {
        endSession();
        return;
    }
    location_ = location;
    pattern_ = routePatternOf(router_.table(), location);
    // The location has to be stored before this point, because beginSession can build a sidebar
    // that reads it.
    if (!polling_) {
        beginSession();
    }
    applyLocation();
}

void AppShell::beginSession() {
    polling_ = new ShellPolling(pollingServices(container_, [this] { checkForUpdate(); }),
                                QGuiApplication::applicationState(), options_.pollInterval, this);
    // A new session gets a fresh sidebar: expanded, no section opened by hand.
    delete sidebar_;
    sidebar_ = nullptr;
    applyWidth();
    // The start sequence runs once the shell's first frame is out.
    QPointer<ShellPolling> polling = polling_;
    // With the polling object as context, the timer is dropped if the session ends before the
    // event loop gets to it.
    QTimer::singleShot(0, polling_, [polling] {
        if (polling) {
            polling->start();
        }
    });
}

void AppShell::endSession() {
    // Deleting the object empties the QPointer, which is how onLocationChanged knows that the next
    // in-shell page must begin a new session. Without a session this deletes null and does
    // nothing.
    delete polling_.data();
    drawer_->close();
}

void AppShell::applyWidth() {
    const bool wide = ResponsiveLayout::isDesktop(this);
    // Resize events come in numbers, so work is done only when the mode flips or when a wide
    // window lacks its sidebar. The second case arises after beginSession has deleted it while the
    // width stayed the same.
    if (hasWidth_ && wide == wide_ && (!wide || sidebar_)) {
        return;
    }
    hasWidth_ = true;
    wide_ = wide;
    header_->setWide(wide);
    if (wide) {
        if (!sidebar_) {
            sidebar_ = new Sidebar(
                router_, *modules_, [this] { return signOut(); }, this);
            // A new sidebar knows nothing of earlier updates, so it is given the stored session
            // and location. Pending writes are passed as a function, so the count is read when
            // asked for.
            sidebar_->setSession(session_);
            sidebar_->setPendingWrites([this] { return pendingWrites(); });
            sidebar_->setLocation(location_);
            // Index 0 puts the sidebar before the main column, which was added first.
            row_->insertWidget(0, sidebar_);
        }
        drawer_->close();
    } else {
        delete sidebar_;
        sidebar_ = nullptr;
    }
}

void AppShell::applySession(const std::optional<UserSession>& session) {
    session_ = session;
    if (sidebar_) {
        sidebar_->setSession(session);
    }
    drawer_->setSession(session);
    header_->setUser(session ? session->fullName() : QString(),
                     session ? session->role : QString());
    const QString avatar = session ? session->avatar.value_or(QString()) : QString();
    // A session update with the same avatar value starts no new load. For a new value the old
    // picture is cleared first, so it does not stay beside another user's name while loading. The
    // value is stored before loadAvatar starts, because the result is checked against it.
    if (avatar != avatarValue_) {
        avatarValue_ = avatar;
        header_->setAvatar({});
        loadAvatar(avatar);
    }
}

void AppShell::applyLocation() {
    header_->setTitle(titleForRoute(*modules_, location_, AppLocalizations::current()));
    header_->setBackVisible(backTargetFor(*modules_, pattern_, location_).has_value());
    if (sidebar_) {
        sidebar_->setLocation(location_);
    }
    drawer_->setLocation(location_);
}

void AppShell::goBack() {
    const std::optional<QString> target = backTargetFor(*modules_, pattern_, location_);
    // Unwinding the router's stack comes first; the modules' back target is used only when nothing
    // can be popped. The button's visibility depends on the target alone.
    if (router_.canPop()) {
        router_.pop();
    } else if (target) {
        router_.go(*target);
    }
}

void AppShell::checkForUpdate() {
    // The local copy keeps the flow alive until run returns, even if the shell is destroyed during
    // the call.
    auto flow = updateFlow_;
    flow->run(QPointer<QWidget>(this));
}

// The value is taken by copy because the coroutine still needs it after the wait, when the
// caller's string may be gone.
QCoro::Task<void> AppShell::loadAvatar(QString value) {
    QPointer<AppShell> self(this);
    auto loader = container_.read(avatarLoaderProvider);
    const QPixmap pixmap = co_await loader->load(value);
    // A later session change may have asked for another image meanwhile.
    if (self && self->avatarValue_ == value) {
        self->header_->setAvatar(pixmap);
    }
}

int AppShell::pendingWrites() const {
    return container_.read(offlineProvider)->state().pendingCount;
}

QCoro::Task<void> AppShell::signOut() {
    // The local holds the auth object across the wait, so no member of the shell is used
    // afterwards.
    auto auth = container_.read(authProvider);
    co_await auth->logout();
}

// Asks, signs out, then goes to the login page, in that order. The shell may be destroyed during
// either wait, so self is tested after each one before any member is used. The number of pending
// writes is the one at the moment the dialog opens.
QCoro::Task<void> AppShell::confirmDrawerLogout() {
    QPointer<AppShell> self(this);
    const bool confirmed =
        co_await LogoutDialog::ask(this, LogoutDialog::Language::current, pendingWrites());
    if (!self || !confirmed) {
        co_return;
    }
    co_await self->signOut();
    if (self) {
        self->router_.go(AppPaths::login());
    }
}

void AppShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

void AppShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyWidth();
}
