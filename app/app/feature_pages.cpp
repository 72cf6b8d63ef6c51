#include "app/feature_pages.h"

#include "app/page_registry.h"
#include "app/placeholder_home_page.h"
#include "core/router/navigator.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/offline_settings_page.h"

void registerFeaturePages(PageRegistry& pages, ProviderContainer& container) {
    // Until the sign-in screens exist, the sign-in location shows the application's home
    // placeholder.
    pages.add(QStringLiteral("login"), [](const PageRequest&) { return new PlaceholderHomePage; });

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
}
