#pragma once

#include "features/tickets/domain/ticket.h"
#include "shared/components/list_cell.h"

// A ticket's status, priority and category as the kit's badges show them, the same on every
// ticket screen: the status after a dot, the priority and the category after their icons, each
// with its label in its tone's colour (from the domain's tables). Lists and cards paint them
// compact, the detail page large.
class TicketBadges {
  public:
    static ListChip status(TicketStatus status);
    static ListChip priority(TicketPriority priority);
    static ListChip category(TicketCategory category);
};
