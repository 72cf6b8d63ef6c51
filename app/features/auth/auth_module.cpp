/*
 * Registers the three authentication screens: sign-in and the MFA code in the sign-in route group,
 * the password change in the shell group. Each route carries a French and an English title and a
 * page function that builds a new widget when it runs. What the pages work on is read from the
 * container at that moment, so it outlives a page and is shared between them.
 */
#include "features/auth/auth_module.h"

#include "core/storage/storage_providers.h"
#include "features/auth/auth_providers.h"
#include "features/auth/presentation/change_password_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/mfa_page.h"
#include "shared/navigation/module_registry.h"

void declareAuthModule(ModuleRegistry& registry) {
    registry.addRoute(RouteGroup::signIn,
                      {.pattern = QStringLiteral("login"),
                       .name = QStringLiteral("login"),
                       .screen = {QStringLiteral("Connexion"), QStringLiteral("Sign in")},
                       .transition = TransitionType::fade,
                       .page = [](const PageContext& c) -> QWidget* {
                           // The navigator is dereferenced here, so the request must carry one
                           // when the page function runs.
                           return new LoginPage(c.container.read(authProvider),
                                                c.container.read(preferencesProvider),
                                                *c.request.navigator);
                       }});
    registry.addRoute(RouteGroup::signIn, {.pattern = QStringLiteral("mfa"),
                                           .name = QStringLiteral("mfa"),
                                           .screen = {QStringLiteral("Vérification en deux étapes"),
                                                      QStringLiteral("Two-step verification")},
                                           .transition = TransitionType::fade,
                                           .page = [](const PageContext& c) -> QWidget* {
                                               // Reads the same authProvider as the sign-in route,
                                               // so both pages work on one sign-in state.
                                               return new MfaPage(
                                                   c.container.read(authProvider),
                                                   c.container.read(authRepositoryProvider),
                                                   *c.request.navigator);
                                           }});
    registry.addRoute(
        RouteGroup::shell,
        {.pattern = QStringLiteral("password"),
         .name = QStringLiteral("password"),
         .screen = {QStringLiteral("Changer le mot de passe"), QStringLiteral("Change password")},
         .transition = TransitionType::fade,
         .page = [](const PageContext& c) -> QWidget* {
             // Gets the use case without authProvider: the password change goes to the repository
             // and does not pass through the notifier.
             return new ChangePasswordPage(c.container.read(changePasswordUseCaseProvider),
                                           *c.request.navigator);
         }});
}
