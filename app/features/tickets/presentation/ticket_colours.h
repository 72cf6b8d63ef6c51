#pragma once

#include "features/tickets/domain/ticket.h"

#include <QColor>

// The one colour of each status, priority and category, the same on every ticket screen.
class TicketColours {
  public:
    static QColor of(TicketStatus status);
    static QColor of(TicketPriority priority);
    static QColor of(TicketCategory category);
};
