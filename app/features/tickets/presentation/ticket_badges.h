#pragma once

#include "features/tickets/domain/ticket.h"
#include "shared/components/list_cell.h"

class AppLocalizations;

// A ticket's status, priority and category as the kit's badges show them, the same on every
// ticket screen: the status after a dot, the priority and the category after their icons, each
// in its colour (TicketColours) with its label (TicketL10n). Lists and cards paint them compact,
// the detail page large.
class TicketBadges {
  public:
    static ListChip status(const AppLocalizations& l10n, TicketStatus status);
    static ListChip priority(const AppLocalizations& l10n, TicketPriority priority);
    static ListChip category(const AppLocalizations& l10n, TicketCategory category);
};
