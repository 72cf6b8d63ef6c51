/*
 * Plugs the interventions into the application: it declares their routes and adds the list to the
 * sidebar, the drawer and the settings. The page functions are stored in the routes and run when a
 * page is wanted; each reads what its page needs from the provider container of the context and
 * returns a new widget. Creation and edit meet in `interventionFormOf`, while the edit route first
 * obtains its intervention through `EditRoute`.
 */
#include "features/interventions/interventions_module.h"

#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/interventions/intervention_paths.h"
#include "features/interventions/interventions_providers.h"
#include "features/interventions/presentation/intervention_detail_page.h"
#include "features/interventions/presentation/intervention_form_page.h"
#include "features/interventions/presentation/intervention_list_page.h"
#include "shared/components/edit_route_page.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

namespace {

QWidget* interventionList(const PageContext& c) {
    ProviderContainer& container = c.container;
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    auto* page = new InterventionListPage({container.read(interventionStateProvider),
                                           container.read(sessionProvider),
                                           container.read(clockProvider), c.request.navigator,
                                           container.read(shellSnackBarsProvider), seams->save});
    // Connects the page's confirmations to the system seams; the detail page does the same.
    // Without this line the page's `confirmed()` would not be passed on from here.
    seams->confirmOn(page->confirmed());
    return page;
}

// Creation (no intervention), or the edit of `intervention`.
QWidget* interventionFormOf(ProviderContainer& container, Navigator* navigator,
                            std::optional<Intervention> intervention) {
    return new InterventionFormPage(
        {container.read(interventionStateProvider), navigator, container.read(clockProvider)},
        std::move(intervention));
}

QWidget* interventionForm(const PageContext& c) {
    // With nothing handed over, the optional is empty and the form opens for a creation; an
    // intervention handed over with the request is passed on to the form.
    return interventionFormOf(c.container, c.request.navigator, c.request.extraAs<Intervention>());
}

// The intervention handed over, else the one of the address once loaded.
QWidget* interventionEdit(const PageContext& c) {
    // The lambdas below may run once loading ends, after this function has returned, so they
    // capture the container's address, the navigator and the id rather than the context `c`. The
    // container therefore has to outlive the page.
    ProviderContainer* container = &c.container;
    Navigator* navigator = c.request.navigator;
    const int id = c.request.id;
    return EditRoute<Intervention>::page(
        c.request, [container, id] { return container->read(interventionDetailProvider, id); },
        AppLocalizations::current().twin(u"Intervention introuvable", u"Intervention not found"),
        [container, navigator](const Intervention& intervention) {
            return interventionFormOf(*container, navigator, intervention);
        });
}

QWidget* interventionDetail(const PageContext& c) {
    ProviderContainer& container = c.container;
    const int id = c.request.id;
    auto* page = new InterventionDetailPage(
        {container.read(interventionStateProvider), container.read(interventionDetailProvider, id),
         container.read(sessionProvider), c.request.navigator,
         container.read(shellSnackBarsProvider)},
        id);
    container.read(systemSeamsProvider)->confirmOn(page->confirmed());
    return page;
}

// Keeps both languages so that the choice can be made at display time. The arguments must be
// null-terminated, as literals are, because no length is passed to `fromUtf16`.
TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

}  // namespace

void declareInterventionsModule(ModuleRegistry& registry) {
    const TwinText name = twin(u"Interventions", u"Interventions");
    // Routes are built from the innermost outwards, since each is moved into its parent's
    // `children` and must not be used afterwards. Patterns are relative to the parent:
    // `interventions`, `:id` and `modifier` together form "/interventions/7/modifier", the address
    // `InterventionPaths::edit(7)` gives.
    RouteSpec edit{.pattern = QStringLiteral("modifier"),
                   .name = QStringLiteral("intervention-modifier"),
                   .screen = twin(u"Modifier l'intervention", u"Edit intervention"),
                   .page = interventionEdit};
    RouteSpec detail{.pattern = QStringLiteral(":id"),
                     .name = QStringLiteral("intervention-detail"),
                     .screen = twin(u"Détail de l'intervention", u"Intervention details"),
                     .page = interventionDetail,
                     .children = {std::move(edit)}};
    RouteSpec create{.pattern = QStringLiteral("nouveau"),
                     .name = QStringLiteral("intervention-nouveau"),
                     .screen = twin(u"Nouvelle intervention", u"New intervention"),
                     .page = interventionForm};
    // `nouveau` is listed before `:id`, a pattern that could also take that word if routes are
    // tried in order. Only this top route sets a header title.
    registry.addRoute(RouteGroup::shell, {.pattern = QStringLiteral("interventions"),
                                          .name = QStringLiteral("interventions"),
                                          .screen = name,
                                          .title = HeaderTitle{name},
                                          .page = interventionList,
                                          .children = {std::move(create), std::move(detail)}});

    // `name` is copied into each entry, not moved, because the later ones still need it. The
    // `order` numbers differ per menu, so changing one leaves the other two as they are.
    registry.addSidebarEntry({.order = 60,
                              .label = name,
                              .icon = ShellGlyph::engineering,
                              .route = InterventionPaths::list()});
    registry.addDrawerEntry({.order = 100,
                             .label = name,
                             .icon = ShellGlyph::engineering,
                             .route = InterventionPaths::list()});
    registry.addSettingsEntry({.group = SettingsGroup::quickNavigation,
                               .order = 50,
                               .glyph = ShellGlyph::engineering,
                               .title = name,
                               .route = InterventionPaths::list()});
}
