/*
 * Turns a type scale step into a QFont; the line height stays separate, rounded to whole pixels:
 * 14 at 1.43 is 20.02, so 20.
 */
#include "core/theme/text_style.h"

#include "core/theme/app_fonts.h"

#include <cmath>

int TextStyle::lineHeightPixels() const {
    return static_cast<int>(std::lround(size * lineHeight));
}

QFont TextStyle::font() const {
    QFont font(QString::fromLatin1(AppFonts::kFamily));
    font.setPixelSize(size);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}
