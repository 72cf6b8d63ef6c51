/*
 * Registers the offline settings page as a full-window route, builds it from the shared offline
 * state and turns its back request into navigation.
 */
#include "features/offline/offline_module.h"

#include "core/router/navigator.h"
#include "features/offline/offline_paths.h"
#include "features/offline/offline_providers.h"
#include "features/offline/presentation/offline_settings_page.h"
#include "shared/navigation/module_registry.h"

void declareOfflineModule(ModuleRegistry& registry) {
    registry.addRoute(
        RouteGroup::fullWindow,
        {.pattern = QStringLiteral("parametres/offline"),
         .name = QStringLiteral("parametres-offline"),
         .screen = {QStringLiteral("Mode hors ligne"), QStringLiteral("Offline mode")},
         .page = [](const PageContext& c) -> QWidget* {
             auto* page = new OfflineSettingsPage(c.container.read(offlineProvider));
             Navigator* navigator = c.request.navigator;
             // The page is also the context object, so the connection ends with it; the lambda
             // keeps a bare pointer to the navigator.
             QObject::connect(page, &OfflineSettingsPage::backRequested, page, [navigator] {
                 // With nothing to pop, the target is this page's own path less its last segment:
                 // "/parametres/offline" gives "/parametres".
                 if (navigator->canPop()) {
                     navigator->pop();
                 } else {
                     // Opened directly: up to the settings it belongs to.
                     navigator->go(OfflinePaths::settings().section(QLatin1Char('/'), 0, -2));
                 }
             });
             return page;
         }});
}
