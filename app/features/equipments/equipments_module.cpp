/*
 * Plugs the equipment inventory into the app: declareEquipmentsModule() registers a tree of routes
 * and the menu entries leading to them. Each route names a builder function, which takes a
 * PageContext, reads what its page needs from the provider container and returns a new widget.
 * Creation and edit share one builder, equipmentFormOf(), and differ only in the equipment they
 * pass. The pages read the same list and notifier providers, which is how a save in the form can
 * refresh the list.
 */
#include "features/equipments/equipments_module.h"

#include "core/network/network_providers.h"
#include "core/time/clock_providers.h"
#include "features/auth/auth_providers.h"
#include "features/equipments/equipment_paths.h"
#include "features/equipments/equipment_providers.h"
#include "features/equipments/presentation/equipment_detail_page.h"
#include "features/equipments/presentation/equipment_form_page.h"
#include "features/equipments/presentation/equipment_list_page.h"
#include "features/equipments/presentation/equipment_photo_source.h"
#include "features/services/services_providers.h"
#include "shared/components/edit_route_page.h"
#include "shared/components/image_picker_provider.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QtMath>

namespace {

// Copies both literals into QStrings, French first; swapping the arguments would swap the
// languages on screen.
TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

// Photos decoded to cover a square of `pixels` device pixels.
ListAvatars::Fetch photoFetch(ProviderContainer& container, int pixels) {
    auto source = std::make_shared<EquipmentPhotoSource>(
        container.read(httpTransportProvider)->options().baseUrl,
        container.read(apiClientProvider));
    // The fetch holds the source by shared pointer, so the source lives as long as any copy of the
    // fetch, well after this function has returned. The base address is read once, when the source
    // is made.
    return [source, pixels](QString key) {
        return source->photo(std::move(key), pixels);
    };
}

QWidget* equipmentList(const PageContext& c) {
    ProviderContainer& container = c.container;
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    // The snack bar presenter goes in as a raw pointer, so the page does not own it and must not
    // delete it. The braces fill the dependencies by position: their order has to follow the
    // declaration of the struct.
    auto* page = new EquipmentListPage(
        {container.read(equipmentListProvider), container.read(equipmentStateProvider),
         container.read(equipmentRepositoryProvider), container.read(authProvider),
         container.read(clockProvider), c.request.navigator,
         container.read(shellSnackBarsProvider).get(),
         photoFetch(container, ListAvatars::kImageSize), seams->save,
         container.read(filePickerProvider), seams->save});
    seams->confirmOn(*page);
    return page;
}

// Creation (no equipment), or the edit of `equipment`.
QWidget* equipmentFormOf(ProviderContainer& container, const PageRequest& request,
                         std::optional<Equipment> equipment) {
    // The reload callback captures the list controller itself, not the container, so the form can
    // refresh the list whether or not the list page is open.
    return new EquipmentFormPage(
        {container.read(equipmentStateProvider), container.read(servicesProvider),
         container.read(equipmentRepositoryProvider), container.read(clockProvider),
         request.navigator, container.read(shellSnackBarsProvider).get(),
         container.read(filePickerProvider),
         [list = container.read(equipmentListProvider)] { list->reload(); },
         container.read(systemSeamsProvider)->save},
        std::move(equipment));
}

// The request's extra decides the mode: without an Equipment in it the form starts a creation.
QWidget* equipmentForm(const PageContext& c) {
    return equipmentFormOf(c.container, c.request, c.request.extraAs<Equipment>());
}

// The equipment handed over, else the one of the address once loaded.
QWidget* equipmentEdit(const PageContext& c) {
    // The lambdas below may run once the equipment has loaded, after `c` is gone, so they take a
    // pointer to the container and copies of the id and the request. The container has to outlive
    // the page.
    ProviderContainer* container = &c.container;
    const int id = c.request.id;
    // The state read here comes from the same provider family, under the same id, as the detail
    // page's.
    return EditRoute<Equipment>::page(
        c.request, [container, id] { return container->read(equipmentDetailProvider, id); },
        AppLocalizations::current().twin(u"Équipement introuvable", u"Equipment not found"),
        [container, request = c.request](const Equipment& equipment) {
            return equipmentFormOf(*container, request, equipment);
        });
}

QWidget* equipmentDetail(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The photo is requested in device pixels, so its side is multiplied by the screen ratio and
    // rounded up: a side of 70 at a ratio of 1.25 gives 87.5, so 88. Rounding down would leave the
    // picture a little short of its square.
    auto* page =
        new EquipmentDetailPage({container.read(equipmentDetailProvider, c.request.id),
                                 container.read(equipmentStateProvider),
                                 container.read(authProvider), container.read(clockProvider),
                                 c.request.navigator, container.read(shellSnackBarsProvider).get(),
                                 photoFetch(container, qCeil(EquipmentDetailPage::kPhotoSize *
                                                             qGuiApp->devicePixelRatio()))});
    container.read(systemSeamsProvider)->confirmOn(*page);
    return page;
}

}  // namespace

void declareEquipmentsModule(ModuleRegistry& registry) {
    const TwinText equipment = twin(u"Équipements", u"Equipment");
    // Child patterns are relative to their parent: "equipements", ":id" and "modifier" together
    // make the address EquipmentPaths::edit() builds. The literal "nouveau" stands before ":id",
    // so a search in this order does not take that word for an id. Change a pattern and
    // EquipmentPaths together.
    registry.addRoute(
        RouteGroup::shell,
        {.pattern = QStringLiteral("equipements"),
         .name = QStringLiteral("equipements"),
         .screen = equipment,
         .title = HeaderTitle{equipment},
         .page = equipmentList,
         .children = {
             {.pattern = QStringLiteral("nouveau"),
              .name = QStringLiteral("equipement-nouveau"),
              .screen = twin(u"Nouvel équipement", u"New equipment"),
              .page = equipmentForm},
             {.pattern = QStringLiteral(":id"),
              .name = QStringLiteral("equipement-detail"),
              .screen = twin(u"Détail de l'équipement", u"Equipment details"),
              .page = equipmentDetail,
              .children = {{.pattern = QStringLiteral("modifier"),
                            .name = QStringLiteral("equipement-modifier"),
                            .screen = twin(u"Modifier l'équipement", u"Edit equipment"),
                            .page = equipmentEdit}}},
         }});

    // The sidebar entry and its first child both lead to the list; the second child opens the
    // creation form.
    NavEntry entry{.order = 30,
                   .label = equipment,
                   .icon = ShellGlyph::devices,
                   .route = EquipmentPaths::list()};
    entry.children = {{.order = 0,
                       .label = twin(u"Tous les équipements", u"All equipment"),
                       .icon = ShellGlyph::list,
                       .route = EquipmentPaths::list()},
                      {.order = 0,
                       .label = twin(u"Nouvel équipement", u"New equipment"),
                       .icon = ShellGlyph::addCircle,
                       .route = EquipmentPaths::create()}};
    // The entry is moved away here, so its children have to be filled in before this line.
    registry.addSidebarEntry(std::move(entry));
    registry.addDrawerEntry({.order = 70,
                             .label = equipment,
                             .icon = ShellGlyph::devices,
                             .route = EquipmentPaths::list()});
    registry.addSettingsEntry({.group = SettingsGroup::quickNavigation,
                               .order = 20,
                               .glyph = ShellGlyph::devices,
                               .title = equipment,
                               .route = EquipmentPaths::list()});
}
