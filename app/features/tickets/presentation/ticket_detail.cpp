/*
 * Loads one ticket through the notifier's repository, then replaces it whenever the shared state's
 * selected ticket has the same id.
 */
#include "features/tickets/presentation/ticket_detail.h"

#include "features/tickets/presentation/ticket_notifier.h"

namespace {

// The lambda holds the notifier, so the repository can still be reached for later loads.
TicketDetail::Fetch fetchOf(std::shared_ptr<TicketNotifier> tickets) {
    return [tickets](int id) {
        return tickets->repository()->getTicketById(id);
    };
}

// A ticket without an id counts as 0.
int ticketIdOf(const Ticket& ticket) {
    return ticket.id.value_or(0);
}

}  // namespace

TicketDetail::TicketDetail(int id, std::shared_ptr<TicketNotifier> tickets)
    : DetailController<Ticket>(id, fetchOf(tickets), ticketIdOf) {
    // The subscription ends with this object, so the listener never outlives it.
    following_ = tickets->listen([this](const TicketState& s) {
        if (s.selectedTicket && ticketIdOf(*s.selectedTicket) == this->id()) {
            setItem(*s.selectedTicket);
        }
    });
}
