/*
 * Scales a font in the unit it was sized in, pixels or points, and keeps pixel sizes at 1 or more.
 */
#include "features/stock/presentation/stock_fonts.h"

#include <QtMath>

QFont StockFonts::scaled(QFont font, double factor, bool bold) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    if (bold) {
        font.setBold(true);
    }
    return font;
}
