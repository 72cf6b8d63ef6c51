/*
 * Fills a PageRegistry with factories for the sign-in, offline, user, profile and settings pages,
 * each stored under a route name. Registration itself builds no page and reads no provider: a
 * factory reads what its page needs from the container when it is called, and the PageRequest
 * supplies the navigator, the id or the extra value. The factories keep a reference to the
 * container, so it must outlive them.
 */
#include "app/feature_pages.h"

#include "app/page_registry.h"
#include "core/network/server_health_providers.h"
#include "core/notifications/notification_providers.h"
#include "core/router/navigator.h"
#include "core/storage/storage_providers.h"
#include "core/theme/theme_providers.h"
#include "core/time/clock_providers.h"
#include "features/auth/auth_providers.h"
#include "features/auth/presentation/change_password_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/mfa_page.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/offline_settings_page.h"
#include "features/users/presentation/profile_page.h"
#include "features/users/presentation/settings_page.h"
#include "features/users/presentation/user_detail_page.h"
#include "features/users/presentation/user_form_page.h"
#include "features/users/presentation/user_list_page.h"
#include "features/users/users_providers.h"
#include "shared/components/image_picker_provider.h"
#include "shared/shell/shell_providers.h"

namespace {

// Wraps the shared avatar loader in the function type that the pages take. The loader is read once
// per call of this helper, and the shared pointer in the lambda keeps it alive for as long as a
// page holds the function.
UserAvatar::ImageFetch avatarFetch(ProviderContainer& container) {
    std::shared_ptr<AvatarLoader> avatars = container.read(avatarLoaderProvider);
    return [avatars](QString value) {
        return avatars->load(std::move(value));
    };
}

// One form for the three routes: creation, an account's edit and one's own profile edit. Without
// a User handed over it creates.
QWidget* userForm(ProviderContainer& container, const PageRequest& request) {
    // The braced values are matched by position, so their order must follow that of the type they
    // fill.
    return new UserFormPage(
        {container.read(userStateProvider), container.read(authProvider),
         container.read(userAssignmentRepositoryProvider), container.read(imagePickerProvider),
         container.read(shellSnackBarsProvider), request.navigator, avatarFetch(container)},
        UserFormPage::userOf(request.extra));
}

}  // namespace

// add() inserts by name, so registering a name a second time replaces the first factory without
// notice.
void registerFeaturePages(PageRegistry& pages, ProviderContainer& container) {
    pages.add(QStringLiteral("login"), [&container](const PageRequest& request) -> QWidget* {
        // The navigator is dereferenced here, so this page can only be built from a request that
        // carries one; the same goes for the mfa and password pages below.
        return new LoginPage(container.read(authProvider), container.read(preferencesProvider),
                             *request.navigator);
    });
    pages.add(QStringLiteral("mfa"), [&container](const PageRequest& request) -> QWidget* {
        return new MfaPage(container.read(authProvider), container.read(authRepositoryProvider),
                           *request.navigator);
    });
    pages.add(QStringLiteral("password"), [&container](const PageRequest& request) -> QWidget* {
        return new ChangePasswordPage(container.read(changePasswordUseCaseProvider),
                                      *request.navigator);
    });

    pages.add(QStringLiteral("parametres-offline"),
              [&container](const PageRequest& request) -> QWidget* {
                  auto* page = new OfflineSettingsPage(container.read(offlineProvider));
                  // Copied out of the request as a plain pointer, since the lambda runs after the
                  // factory has returned, when the request may be gone.
                  Navigator* navigator = request.navigator;
                  // The page is also the context object, so the connection ends when the page is
                  // destroyed.
                  QObject::connect(page, &OfflineSettingsPage::backRequested, page, [navigator] {
                      // With no earlier page to return to, the back request does nothing and the
                      // page stays.
                      if (navigator->canPop()) {
                          navigator->pop();
                      }
                  });
                  return page;
              });

    pages.add(QStringLiteral("utilisateurs"), [&container](const PageRequest& request) -> QWidget* {
        return new UserListPage({container.read(userStateProvider),
                                 container.read(userFilterProvider), container.read(authProvider),
                                 container.read(httpClientProvider), container.read(clockProvider),
                                 request.navigator, avatarFetch(container)});
    });
    pages.add(QStringLiteral("utilisateur-detail"),
              [&container](const PageRequest& request) -> QWidget* {
                  // The detail page is told which account to show by request.id, unlike the form,
                  // which takes a User from request.extra.
                  return new UserDetailPage(
                      request.id, {container.read(userStateProvider), container.read(authProvider),
                                   request.navigator, avatarFetch(container)});
              });
    // The factory captures the container but not the name, so it cannot tell which of the three
    // routes called it; the form tells its cases apart by the request's extra value.
    for (const char* name : {"utilisateur-nouveau", "utilisateur-modifier", "profile-modifier"}) {
        pages.add(QString::fromLatin1(name), [&container](const PageRequest& request) {
            return userForm(container, request);
        });
    }
    pages.add(QStringLiteral("profile"), [&container](const PageRequest& request) -> QWidget* {
        return new ProfilePage(
            {container.read(authProvider), request.navigator, avatarFetch(container)});
    });
    pages.add(QStringLiteral("parametres"), [&container](const PageRequest& request) -> QWidget* {
        // The base URL is taken from the options of the transport itself when the page is built,
        // and not from a provider of its own.
        return new SettingsPage(
            {container.read(authProvider), container.read(themeModeProvider),
             container.read(notificationSoundEnabledProvider), container.read(offlineProvider),
             container.read(serverHealthCheckProvider),
             container.read(httpTransportProvider)->options().baseUrl, request.navigator});
    });
}
