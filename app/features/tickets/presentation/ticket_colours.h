#pragma once

#include <QColor>

// The colour of a satisfaction rating, the same on every ticket screen (the statuses, priorities
// and categories take their tone's colour).
class TicketColours {
  public:
    // Red, orange, amber, light green and green from 1 to 5; amber for any other number.
    static QColor ofSatisfaction(int rating);
};
