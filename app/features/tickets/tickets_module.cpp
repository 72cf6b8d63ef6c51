/*
 * Plugs the ticket pages into the application: one registration call declares a tree of routes,
 * then the sidebar, drawer and settings entries that lead to its root. Each route holds a page
 * function, which takes a PageContext, reads what the page needs from the provider container and
 * returns a new widget. The pages work on the same ticketStateProvider state, while a ticket's
 * detail is read by its id. Creation and edit end in the same form, told apart by whether a ticket
 * is given.
 */
#include "features/tickets/tickets_module.h"

#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/tickets/presentation/ticket_detail_page.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "features/tickets/presentation/ticket_list_page.h"
#include "features/tickets/ticket_paths.h"
#include "features/tickets/tickets_providers.h"
#include "shared/components/edit_route_page.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

namespace {

QWidget* ticketList(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The braces fill the page's dependencies by position, so their order must follow the
    // declaration in the page's header.
    return new TicketListPage({container.read(ticketStateProvider), container.read(sessionProvider),
                               container.read(clockProvider),
                               container.read(shellSnackBarsProvider), c.request.navigator,
                               container.read(systemSeamsProvider)->save});
}

// One ticket; the technicians of a structure are read from the container when the assignment
// asks (the container outlives every page).
QWidget* ticketDetail(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The lambda below is called after this function has returned. It keeps the container's
    // address, since capturing `container` by value would copy the container itself.
    ProviderContainer* owner = &container;
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    auto* page = new TicketDetailPage(
        {container.read(ticketStateProvider), container.read(ticketDetailProvider, c.request.id),
         container.read(sessionProvider), container.read(shellSnackBarsProvider),
         c.request.navigator,
         [owner](int structureId) {
             return owner->read(ticketStructureAgentsProvider, structureId);
         },
         seams->save, seams->openFile});
    // confirmOn needs the finished page, hence the named pointer instead of a direct return.
    seams->confirmOn(*page);
    return page;
}

// Creation (no ticket), or the edit of `ticket`.
QWidget* ticketFormOf(ProviderContainer& container, Navigator* navigator,
                      std::optional<Ticket> ticket) {
    return new TicketFormPage(
        {container.read(ticketStateProvider), container.read(shellSnackBarsProvider), navigator},
        std::move(ticket));
}

QWidget* ticketForm(const PageContext& c) {
    // A ticket carried by the request makes even this address open an edit; without one the form
    // creates.
    return ticketFormOf(c.container, c.request.navigator, c.request.extraAs<Ticket>());
}

// The ticket handed over, else the one of the address once loaded.
QWidget* ticketEdit(const PageContext& c) {
    // Taken out of the context first: the lambdas may run once `c` is gone, so they hold the
    // container's address, the navigator and the id by value.
    ProviderContainer* container = &c.container;
    Navigator* navigator = c.request.navigator;
    const int id = c.request.id;
    return EditRoute<Ticket>::page(
        c.request, [container, id] { return container->read(ticketDetailProvider, id); },
        AppLocalizations::current().twin(u"Ticket introuvable", u"Ticket not found"),
        [container, navigator](const Ticket& ticket) {
            return ticketFormOf(*container, navigator, ticket);
        });
}

}  // namespace

void declareTicketsModule(ModuleRegistry& registry) {
    const TwinText tickets{QStringLiteral("Tickets"), QStringLiteral("Tickets")};
    // Child patterns are relative to their parent: tickets, then :id, then modifier, make the
    // address that TicketPaths::edit(7) writes as /tickets/7/modifier. The fixed word "nouveau" is
    // listed before ":id", a parameter that could stand for the same segment.
    registry.addRoute(
        RouteGroup::shell,
        {.pattern = QStringLiteral("tickets"),
         .name = QStringLiteral("tickets"),
         .screen = tickets,
         .title = HeaderTitle{tickets},
         .page = ticketList,
         .children = {
             {.pattern = QStringLiteral("nouveau"),
              .name = QStringLiteral("ticket-nouveau"),
              .screen = {QStringLiteral("Nouveau ticket"), QStringLiteral("New ticket")},
              .page = ticketForm},
             {.pattern = QStringLiteral(":id"),
              .name = QStringLiteral("ticket-detail"),
              .screen = {QStringLiteral("Détail du ticket"), QStringLiteral("Ticket details")},
              .page = ticketDetail,
              .children = {{.pattern = QStringLiteral("modifier"),
                            .name = QStringLiteral("ticket-modifier"),
                            .screen = {QStringLiteral("Modifier le ticket"),
                                       QStringLiteral("Edit ticket")},
                            .page = ticketEdit}}},
         }});

    // Each menu has its own order number for the same entry: 50 here, 90 in the drawer, 40 in the
    // settings group. All three routes come from TicketPaths::list(), so that path and the root
    // pattern change together.
    registry.addSidebarEntry(
        {.order = 50, .label = tickets, .icon = ShellGlyph::ticket, .route = TicketPaths::list()});
    registry.addDrawerEntry(
        {.order = 90, .label = tickets, .icon = ShellGlyph::ticket, .route = TicketPaths::list()});
    registry.addSettingsEntry({.group = SettingsGroup::quickNavigation,
                               .order = 40,
                               .glyph = ShellGlyph::ticket,
                               .title = tickets,
                               .route = TicketPaths::list()});
}
