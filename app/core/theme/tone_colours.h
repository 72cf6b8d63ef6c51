#pragma once

#include "core/domain/tone.h"

#include <QColor>

// The colour of each tone, as badges, chips and dots draw a coded value. One colour a tone: the
// badge painter derives the pill's tint and adapts the ink to light and dark surfaces.
class ToneColours {
  public:
    static QColor of(Tone tone);
    // The pale fill of a pill drawn in the tone, the same on both surfaces. The two greens of a
    // finished job (done, handed over) share their fill and differ in their ink.
    static QColor fill(Tone tone);
};
