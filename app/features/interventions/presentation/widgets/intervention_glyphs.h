#pragma once

#include <QColor>
#include <QIcon>

// The few glyphs of the intervention pages that the shared sets lack, drawn from the same bundled
// icon face as the shell's.
enum class InterventionGlyph { play, link, flag, save, star, starBorder, event, clock, build };

class InterventionGlyphs {
  public:
    static QIcon icon(InterventionGlyph glyph, const QColor& colour, int size = 24);
    static QChar character(InterventionGlyph glyph);
};
