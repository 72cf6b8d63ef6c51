#include "app/feature_pages.h"

#include "app/page_registry.h"
#include "app/placeholder_home_page.h"

void registerFeaturePages(PageRegistry& pages, ProviderContainer& /*container*/) {
    // Until the sign-in screens exist, the sign-in location shows the application's home
    // placeholder.
    pages.add(QStringLiteral("login"), [](const PageRequest&) { return new PlaceholderHomePage; });
}
