#pragma once

#include "core/providers/state_notifier.h"
#include "features/tickets/domain/ticket.h"
#include "shared/kit/detail_controller.h"

#include <memory>

class TicketNotifier;

// The detail of one ticket (one per id, released when no page shows it): loaded from the server,
// and following the shared ticket state, so that a ticket the form, the assignment or the
// resolution stored there replaces the one shown when it is this one.
class TicketDetail : public DetailController<Ticket> {
  public:
    TicketDetail(int id, std::shared_ptr<TicketNotifier> tickets);

  private:
    Subscription following_;
};
