/*
 * Builds three shared objects: the module registry, the router and the push registrar. The
 * router's provider reads the registry, makes the route table from it, sets the not-found page and
 * the shell, then ties the router to the sign-in state. The push registrar takes the sign-in
 * status once when it is made, and later tokens reach it through a handler.
 */
#include "app/app_providers.h"

#include "app/app_modules.h"
#include "app/app_routes.h"
#include "core/notifications/push_notification_service.h"
#include "core/providers/provider_container.h"
#include "features/auth/auth_providers.h"
#include "features/auth/domain/route_access.h"
#include "features/notifications/notification_providers.h"
#include "shared/components/not_found_page.h"
#include "shared/shell/app_shell.h"

#include <QPointer>

namespace {

// What the redirect depends on. Any other change of the sign-in state (a token renewal, a profile
// refresh that keeps the role) leaves the current location alone.
struct RedirectInputs {
    AuthStatus status = AuthStatus::initial;
    bool signedIn = false;
    // Empty when the state has no user, which compares as different from a user whose role is an
    // empty string.
    std::optional<QString> roleCode;

    static RedirectInputs of(const AuthState& state) {
        return {state.status, state.isAuthenticated,
                state.user ? std::optional<QString>(state.user->role) : std::nullopt};
    }
    bool operator==(const RedirectInputs&) const = default;
};

std::optional<QString> redirectFor(const RouteAccess& access, const AuthState& state,
                                   const QString& path) {
    // The initial status counts as loading as well, so the access rules can tell a state that is
    // not yet settled from a signed-out one.
    const bool loading = state.status == AuthStatus::initial || state.status == AuthStatus::loading;
    std::optional<UserRole> role;
    if (state.user) {
        role = UserRole::fromValue(state.user->role);
    }
    return access.resolveRouteRedirect(state.isAuthenticated, loading, path, role);
}

// The router decides with the current sign-in state on every navigation, and decides again for
// the current location whenever one of the redirect's inputs changes. Pages are not rebuilt: a
// sign-in page survives the loading state of its own call.
void followSignInState(Router& router, const std::shared_ptr<AuthNotifier>& auth,
                       std::shared_ptr<const ModuleRegistry> modules) {
    // The weak pointer keeps the router from holding the notifier alive; once the notifier is
    // gone, no redirect is given. The registry is held strongly, because its access rules are read
    // on each call.
    router.setRedirect([weak = std::weak_ptr<AuthNotifier>(auth),
                        modules = std::move(modules)](const QString& path) {
        const std::shared_ptr<AuthNotifier> notifier = weak.lock();
        return notifier ? redirectFor(modules->access(), notifier->state(), path) : std::nullopt;
    });
    // Seeded with the state at hook-up, so a first notification that repeats it is dropped. If
    // only the role code changes, status and flag compare equal but the whole does not, and the
    // router decides again.
    auto last = std::make_shared<RedirectInputs>(RedirectInputs::of(auth->state()));
    QPointer<Router> target(&router);
    auth->listen(&router, [target, last](const AuthState& state) {
        const RedirectInputs now = RedirectInputs::of(state);
        if (now == *last) {
            return;
        }
        *last = now;
        // The new inputs are already stored here, so a notification raised while the router
        // reevaluates is compared with them and not with the old ones.
        if (target) {
            target->reevaluate();
        }
    });
}

}  // namespace

const Provider<ModuleRegistry> moduleRegistryProvider{"moduleRegistryProvider",
                                                      [](ProviderContainer&) {
                                                          return buildAppModuleRegistry();
                                                      }};

const Provider<Router> routerProvider{
    "routerProvider", [](ProviderContainer& container) {
        std::shared_ptr<const ModuleRegistry> modules = container.read(moduleRegistryProvider);
        auto router = std::make_shared<Router>(buildAppRoutes(modules, container));
        router->setNotFoundPage([](const PageRequest& request) -> QWidget* {
            return new NotFoundPage(*request.navigator);
        });
        // A raw pointer, since a shared one captured in the router's own factory would form a
        // cycle and the router would never be freed.
        Router* shellRouter = router.get();
        router->setShellFactory([&container, shellRouter, modules](QWidget* parent, Navigator&) {
            auto* shell =
                new AppShell(container, *shellRouter, modules, AppShell::Options{}, parent);
            return ShellParts{shell, shell->content()};
        });
        followSignInState(*router, container.read(authProvider), modules);
        return router;
    }};

const Provider<PushRegistrar> pushRegistrarProvider{
    "pushRegistrarProvider", [](ProviderContainer& container) {
        auto registrar = std::make_shared<PushRegistrar>(
            container.read(notificationRepositoryProvider), &PushNotificationService::getToken);
        // The handler is set through a static function and may outlast the registrar, so it holds
        // it weakly: a token that arrives after the registrar is gone is dropped.
        PushNotificationService::setTokenChangedHandler(
            [weak = std::weak_ptr<PushRegistrar>(registrar)](const QString& token) {
                if (auto r = weak.lock()) {
                    r->handleToken(token);
                }
            });
        // Passes on the status as it stands now; whoever listens to the sign-in state must forward
        // the later changes.
        registrar->onAuthChanged(container.read(authProvider)->state().status);
        return registrar;
    }};
