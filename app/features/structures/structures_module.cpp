/*
 * Declares how the structures screen is reached: one full-window route, and entries in the
 * sidebar, the drawer and two groups of the settings that lead to it. The entries share one
 * location and one read permission, so they stay consistent when either changes. The page and its
 * dependencies are built by the route's page function, not at registration.
 */
#include "features/structures/structures_module.h"

#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/structures/domain/structure_abilities.h"
#include "features/structures/presentation/structure_list_page.h"
#include "features/structures/structure_paths.h"
#include "features/structures/structures_providers.h"
#include "shared/components/image_picker_provider.h"
#include "shared/components/map/map_providers.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/app_paths.h"
#include "shared/navigation/module_registry.h"

namespace {

// The arguments go in the order French, English; both are copied out of the literals.
TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

// Builds the page for the route. The list page and its form get the same notifier, so a save made
// in the form reloads the list shown behind it.
QWidget* structureList(const PageContext& c) {
    ProviderContainer& container = c.container;
    const std::shared_ptr<StructuresNotifier> structures = container.read(structuresProvider);
    StructureFormDialog::Dependencies form{
        structures, true, container.read(mapTileLoaderProvider), {}};
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    StructureListPage::Dependencies deps;
    deps.structures = structures;
    deps.session = container.read(sessionProvider);
    deps.navigator = c.request.navigator;
    // The form's dependencies are moved out here and must not be used further down.
    deps.form = std::move(form);
    deps.clock = container.read(clockProvider);
    deps.save = seams->save;
    deps.picker = container.read(filePickerProvider);
    deps.backTo = AppPaths::settings();
    auto* page = new StructureListPage(std::move(deps));
    // The seams are connected last because they need the finished page: its confirmations and its
    // links to open.
    seams->confirmOn(page->confirmed());
    seams->openUrlOn(*page);
    return page;
}

}  // namespace

void declareStructuresModule(ModuleRegistry& registry) {
    const TwinText name = twin(u"Structures", u"Structures");
    // The pattern has no leading slash while StructurePaths::list() has one; both spell the same
    // location and must be changed together.
    registry.addRoute(RouteGroup::fullWindow, {.pattern = QStringLiteral("parametres/structures"),
                                               .name = QStringLiteral("parametres-structures"),
                                               .screen = name,
                                               .title = HeaderTitle{name},
                                               .page = structureList});
    // The same permission text goes to the sidebar, the drawer and both settings entries.
    const QString reader = permissionOf(StructureAbility::read).toString();
    const NavEntry entry{.order = 180,
                         .label = name,
                         .icon = ShellGlyph::accountBalance,
                         .route = StructurePaths::list(),
                         .permission = reader};
    registry.addSidebarEntry(entry);
    // The drawer entry is a copy that differs only in its rank, 200 instead of 180; label, icon,
    // route and permission follow the sidebar entry.
    NavEntry drawer = entry;
    drawer.order = 200;
    registry.addDrawerEntry(drawer);

    registry.addSettingsEntry(
        {.group = SettingsGroup::administration,
         .order = 40,
         .glyph = ShellGlyph::business,
         .title = twin(u"Gestion des structures", u"Structure management"),
         .line = twin(u"Liste des structures de votre DREN (import Excel/CSV)",
                      u"List of your DREN's structures (Excel/CSV import)"),
         .route = StructurePaths::list(),
         .move = SettingsMove::push,
         .permission = reader});
    // The shortcut replaces the settings, like every shortcut.
    registry.addSettingsEntry({.group = SettingsGroup::quickNavigation,
                               .order = 130,
                               .glyph = ShellGlyph::business,
                               .title = name,
                               .route = StructurePaths::list(),
                               .permission = reader});
}
