/*
 * Plugs the maintenance jobs into the application's navigation. declareMaintenancesModule hands
 * the registry a tree of routes, each with the function that builds its page, and the menu entries
 * that lead to the list. When called, a page function takes its dependencies from the container in
 * the PageContext and returns a new widget. List, detail, form and edit all read the same
 * maintenance state provider, so they work on one shared state rather than on copies of their own.
 */
#include "features/maintenances/maintenances_module.h"

#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/maintenances_providers.h"
#include "features/maintenances/presentation/maintenance_detail.h"
#include "features/maintenances/presentation/maintenance_detail_page.h"
#include "features/maintenances/presentation/maintenance_form_page.h"
#include "features/maintenances/presentation/maintenance_list_page.h"
#include "features/services/services_providers.h"
#include "shared/components/edit_route_page.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

namespace {

// The callback copies the shared_ptr, which keeps the data source alive for as long as the page
// holds the callback.
MaintenanceListPage::ExportDownload exportDownload(
    std::shared_ptr<MaintenanceExportDataSource> source) {
    return [source](MaintenanceExportRequest request) {
        return source->fetch(std::move(request));
    };
}

QWidget* maintenanceList(const PageContext& c) {
    ProviderContainer& container = c.container;
    // Filled by position, so the order of the reads must follow the order of the fields in
    // Dependencies.
    MaintenanceListPage::Dependencies deps{
        container.read(maintenanceStateProvider),
        container.read(maintenanceFilterProvider),
        container.read(sessionProvider),
        container.read(clockProvider),
        c.request.navigator,
        container.read(shellSnackBarsProvider),
        exportDownload(container.read(maintenanceExportDataSourceProvider))};
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    // Set by name after the positional fields, and before `deps` is moved into the page.
    deps.exportSave = seams->save;
    auto* page = new MaintenanceListPage(std::move(deps));
    // Needs the finished page, so it comes after construction and before the page is handed to the
    // caller. The raw pointer passes to that caller; nothing here deletes it.
    seams->confirmOn(*page);
    return page;
}

// One job, read from the shared maintenance state.
QWidget* maintenanceDetail(const PageContext& c) {
    ProviderContainer& container = c.container;
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    // Also filled by position. The print provider holds a function behind a shared_ptr, so it is
    // dereferenced to pass the function itself, which may be empty.
    MaintenanceDetailPage::Dependencies deps{container.read(maintenanceStateProvider),
                                             container.read(sessionProvider),
                                             container.read(shellSnackBarsProvider),
                                             c.request.navigator,
                                             seams->save,
                                             seams->openFile,
                                             *container.read(maintenanceReceiptPrintProvider)};
    auto* page = new MaintenanceDetailPage(c.request.id, std::move(deps));
    seams->confirmOn(*page);
    return page;
}

// Registration (no job), or the edit of `job`. The technicians of a structure are read from the
// container (it outlives every page).
QWidget* maintenanceFormOf(ProviderContainer& container, Navigator* navigator,
                           std::optional<Maintenance> job) {
    // The lambda below is called after this function has returned, so it keeps a copied pointer to
    // the container.
    ProviderContainer* owner = &container;
    MaintenanceFormPage::Dependencies deps{container.read(maintenanceStateProvider),
                                           container.read(servicesProvider),
                                           container.read(sessionProvider),
                                           navigator,
                                           [owner](int structureId) {
                                               // Looked up per structure id when the form asks, not
                                               // when the page is built, so opening the form does
                                               // not by itself read the technicians here.
                                               return owner->read(
                                                   maintenanceStructureAgentsProvider, structureId);
                                           },
                                           {}};
    // An empty `job` opens a registration, a filled one an edit; both share the same dependencies.
    return new MaintenanceFormPage(std::move(deps), std::move(job));
}

QWidget* maintenanceForm(const PageContext& c) {
    // The request's extra, read as a Maintenance, becomes the optional job, so what the navigation
    // hands over decides how the form opens.
    return maintenanceFormOf(c.container, c.request.navigator, c.request.extraAs<Maintenance>());
}

// The job handed over, else the one of the address once loaded.
QWidget* maintenanceEdit(const PageContext& c) {
    // Copied into locals so that the lambdas hold the container pointer, the navigator and the id
    // by value instead of referring to `c`, which they may outlive.
    ProviderContainer* container = &c.container;
    Navigator* navigator = c.request.navigator;
    const int id = c.request.id;
    // The first lambda makes the loader for the address's id, the second builds the form from a
    // job, and the third picks the job out of what the loader shows.
    return EditRoute<Maintenance, MaintenanceShown>::page(
        c.request,
        [container, id] {
            return std::make_shared<MaintenanceDetail>(id,
                                                       container->read(maintenanceStateProvider));
        },
        AppLocalizations::current().twin(u"Maintenance introuvable", u"Maintenance not found"),
        [container, navigator](const Maintenance& job) {
            // The job converts to a filled optional, so this path always opens the form as an
            // edit.
            return maintenanceFormOf(*container, navigator, job);
        },
        [](const MaintenanceShown& shown) { return shown.job; });
}

// Copies both languages, leaving the choice between them to whoever displays the text. No length
// is passed, so both inputs must end with a null character, as u"" literals do.
TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

}  // namespace

void declareMaintenancesModule(ModuleRegistry& registry) {
    // Reused by the route, its header title and the three menu entries, so it is copied each time
    // and never moved.
    const TwinText name = twin(u"Maintenances", u"Maintenance");
    // Routes are built from the innermost outwards, because a parent takes its children when it is
    // created. `edit` must not be used once moved into `detail`. Nested patterns add up:
    // "maintenances", ":id" and "modifier" give /maintenances/12/modifier for job 12, the same
    // text as MaintenancePaths::edit(12).
    RouteSpec edit{.pattern = QStringLiteral("modifier"),
                   .name = QStringLiteral("maintenance-modifier"),
                   .screen = twin(u"Modifier la maintenance", u"Edit maintenance"),
                   .page = maintenanceEdit};
    RouteSpec detail{.pattern = QStringLiteral(":id"),
                     .name = QStringLiteral("maintenance-detail"),
                     .screen = twin(u"Détail de la maintenance", u"Maintenance details"),
                     .page = maintenanceDetail,
                     .children = {std::move(edit)}};
    RouteSpec create{.pattern = QStringLiteral("nouveau"),
                     .name = QStringLiteral("maintenance-nouveau"),
                     .screen = twin(u"Nouvelle maintenance", u"New maintenance"),
                     .page = maintenanceForm};
    // `create` is listed before `detail` because the word "nouveau" could also fit the ":id"
    // parameter; keep that order when adding children.
    registry.addRoute(RouteGroup::shell, {.pattern = QStringLiteral("maintenances"),
                                          .name = QStringLiteral("maintenances"),
                                          .screen = name,
                                          .title = HeaderTitle{name},
                                          .page = maintenanceList,
                                          .children = {std::move(create), std::move(detail)}});

    // The three menus are given separate `order` values, so moving the entry in one leaves the
    // others alone. Their routes all come from MaintenancePaths::list(), which has to change
    // together with the "maintenances" pattern above.
    registry.addSidebarEntry(
        {.order = 40, .label = name, .icon = ShellGlyph::build, .route = MaintenancePaths::list()});
    registry.addDrawerEntry(
        {.order = 80, .label = name, .icon = ShellGlyph::build, .route = MaintenancePaths::list()});
    registry.addSettingsEntry({.group = SettingsGroup::quickNavigation,
                               .order = 30,
                               .glyph = ShellGlyph::build,
                               .title = name,
                               .route = MaintenancePaths::list()});
}
