#pragma once

#include "core/domain/tone.h"

#include <QColor>

// The colour of each tone, as badges, chips and dots draw a coded value. One colour a tone: the
// badge painter derives the pill's tint and adapts the ink to light and dark surfaces.
class ToneColours {
  public:
    static QColor of(Tone tone);
};
