#pragma once

#include "core/domain/tone.h"

#include <QLatin1String>

// The tone of a satisfaction rating, the same on every ticket screen (the statuses, priorities
// and categories take their coded tables' tones); the theme gives its colours.
class TicketColours {
  public:
    // Red, orange, amber, green and deep green from 1 to 5; amber for any other number.
    static Tone ofSatisfaction(int rating);
    // The tone's name as a label's `tone` property takes it ("danger"…).
    static QLatin1String toneName(int rating);
};
