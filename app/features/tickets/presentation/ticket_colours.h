#pragma once

#include "features/tickets/domain/ticket.h"

#include <QColor>

// The one colour of each status, priority and category, the same on every ticket screen.
class TicketColours {
  public:
    static QColor of(TicketStatus status);
    static QColor of(TicketPriority priority);
    static QColor of(TicketCategory category);
    // A satisfaction rating: red, orange, amber, light green and green from 1 to 5; amber for any
    // other number.
    static QColor ofSatisfaction(int rating);
};
