/*
 * Registers the map with the shell: one route whose page is built by cartePage, and one navigation
 * entry placed in both the sidebar and the drawer. The page gets its dependencies from the
 * provider container when it is built, not at registration.
 */
#include "features/map/map_module.h"

#include "core/time/clock_providers.h"
#include "features/map/carte_providers.h"
#include "features/map/map_paths.h"
#include "features/map/presentation/carte_page.h"
#include "shared/components/map/map_providers.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"

namespace {

TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

QWidget* cartePage(const PageContext& c) {
    ProviderContainer& container = c.container;
    auto* page =
        new CartePage({container.read(carteProvider), container.read(carteCoverageProvider),
                       container.read(mapTileLoaderProvider), container.read(clockProvider)});
    // The page is passed to the system seams before it is returned, so the caller receives it
    // already set up.
    container.read(systemSeamsProvider)->openUrlOn(*page);
    return page;
}

}  // namespace

void declareMapModule(ModuleRegistry& registry) {
    const TwinText name = twin(u"Carte", u"Map");
    // The pattern has no leading slash, while the entry below uses CartePaths::map(), "/carte";
    // change the two together.
    registry.addRoute(RouteGroup::shell, {.pattern = QStringLiteral("carte"),
                                          .name = QStringLiteral("carte"),
                                          .screen = name,
                                          .onDemand = true,
                                          .title = HeaderTitle{name},
                                          .page = cartePage});
    const NavEntry entry{
        .order = 20, .label = name, .icon = ShellGlyph::map, .route = CartePaths::map()};
    registry.addSidebarEntry(entry);
    registry.addDrawerEntry(entry);
}
