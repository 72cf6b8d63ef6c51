#pragma once

#include "features/tickets/domain/ticket.h"

#include <QString>

class AppLocalizations;

// The ticket labels every ticket screen shows, French or English by the active variant. The
// priority labels carry the same four texts as the maintenance priorities.
class TicketL10n {
  public:
    static QString ticketStatusLabel(const AppLocalizations& l10n, TicketStatus status);
    static QString ticketCategoryLabel(const AppLocalizations& l10n, TicketCategory category);
    static QString ticketPriorityLabel(const AppLocalizations& l10n, TicketPriority priority);
    // 1 to 5; the empty text for any other rating.
    static QString ticketSatisfactionLabel(const AppLocalizations& l10n, int satisfaction);
};
