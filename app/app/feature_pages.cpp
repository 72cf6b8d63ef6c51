#include "app/feature_pages.h"

#include "app/page_registry.h"
#include "core/router/navigator.h"
#include "core/storage/storage_providers.h"
#include "features/auth/auth_providers.h"
#include "features/auth/presentation/change_password_page.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/mfa_page.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/offline_settings_page.h"
#include "features/users/presentation/user_list_page.h"
#include "features/users/users_providers.h"
#include "shared/shell/shell_providers.h"

void registerFeaturePages(PageRegistry& pages, ProviderContainer& container) {
    pages.add(QStringLiteral("login"), [&container](const PageRequest& request) -> QWidget* {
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
                  Navigator* navigator = request.navigator;
                  QObject::connect(page, &OfflineSettingsPage::backRequested, page, [navigator] {
                      if (navigator->canPop()) {
                          navigator->pop();
                      }
                  });
                  return page;
              });

    pages.add(QStringLiteral("utilisateurs"), [&container](const PageRequest& request) -> QWidget* {
        std::shared_ptr<AvatarLoader> avatars = container.read(avatarLoaderProvider);
        return new UserListPage({container.read(userStateProvider),
                                 container.read(userFilterProvider), container.read(authProvider),
                                 container.read(httpClientProvider), request.navigator,
                                 [avatars](QString value) {
                                     return avatars->load(std::move(value));
                                 }});
    });
}
