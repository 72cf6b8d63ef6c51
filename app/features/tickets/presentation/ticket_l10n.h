#pragma once

#include <QString>

class AppLocalizations;

// The satisfaction labels of the ticket screens, French or English by the active variant (the
// statuses, priorities and categories read theirs from the domain's tables).
class TicketL10n {
  public:
    // 1 to 5; the empty text for any other rating.
    static QString ticketSatisfactionLabel(const AppLocalizations& l10n, int satisfaction);
};
