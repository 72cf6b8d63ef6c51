/*
 * Makes the services screen reachable: one full-window route whose page comes from `serviceList`,
 * and one entry under the administration settings that leads to it. `declareServicesModule` hands
 * descriptions to the registry and builds no page itself; `serviceList` reads the dependencies
 * from the container when it is called. The entry reaches the route by its location, so the
 * route's pattern and `ServicePaths::list()` have to change together.
 */
#include "features/services/services_module.h"

#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/services/domain/service_abilities.h"
#include "features/services/presentation/service_list_page.h"
#include "features/services/service_paths.h"
#include "features/services/services_providers.h"
#include "shared/components/image_picker_provider.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/app_paths.h"
#include "shared/navigation/module_registry.h"

namespace {

QWidget* serviceList(const PageContext& c) {
    ProviderContainer& container = c.container;
    ServiceListPage::Dependencies deps;
    deps.services = container.read(servicesProvider);
    deps.session = container.read(sessionProvider);
    deps.navigator = c.request.navigator;
    deps.backTo = AppPaths::settings();
    deps.clock = container.read(clockProvider);
    deps.picker = container.read(filePickerProvider);
    // Kept in a local because the seams serve twice: `save` goes into the dependencies before they
    // are moved into the page, while `confirmOn` needs the page to exist.
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    deps.save = seams->save;
    auto* page = new ServiceListPage(std::move(deps));
    seams->confirmOn(*page);
    return page;
}

}  // namespace

void declareServicesModule(ModuleRegistry& registry) {
    const TwinText name{QStringLiteral("Services"), QStringLiteral("Services")};
    // The pattern carries no leading slash, whereas the location does: "parametres/services" here
    // answers to "/parametres/services" in `ServicePaths`.
    registry.addRoute(RouteGroup::fullWindow, {.pattern = QStringLiteral("parametres/services"),
                                               .name = QStringLiteral("parametres-services"),
                                               .screen = name,
                                               .title = HeaderTitle{name},
                                               .page = serviceList});
    registry.addSettingsEntry(
        {.group = SettingsGroup::administration,
         .order = 30,
         .glyph = ShellGlyph::accountTree,
         .title = {QStringLiteral("Gestion des services"), QStringLiteral("Service management")},
         .line = {QStringLiteral("Services par DREN — numérotation des équipements"),
                  QStringLiteral("Services by DREN — equipment numbering")},
         .route = ServicePaths::list(),
         .move = SettingsMove::push,
         .permission = permissionOf(ServiceAbility::manage).toString()});
}
