/*
 * Restyles an existing label in place: it edits a copy of the label's own font, so the family
 * stays, and installs a palette with the text colour set.
 */
#include "shared/shell/band_label.h"

#include "core/theme/app_colors.h"

#include <QLabel>

void setBandText(QLabel* label, int pixels, int weight, double letterSpacing, int alpha) {
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText,
                     QColor::fromRgba(AppColors::withAlpha(AppColors::white, alpha)));
    label->setPalette(palette);
}
