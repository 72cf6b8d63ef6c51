#include "app/app_providers.h"

#include "app/app_routes.h"
#include "app/feature_pages.h"
#include "app/page_registry.h"
#include "core/providers/provider_container.h"
#include "shared/components/not_found_page.h"

const Provider<Router> routerProvider{
    "routerProvider", [](ProviderContainer& container) {
        PageRegistry pages;
        registerFeaturePages(pages, container);
        auto router = std::make_shared<Router>(buildAppRoutes(pages));
        router->setNotFoundPage([](const PageRequest& request) -> QWidget* {
            return new NotFoundPage(*request.navigator);
        });
        return router;
    }};
