#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

// The stock's own small drawings: the arrows of the movement types and the sliders of an
// adjustment, which the shared icon sets do not have.
class StockGlyphs {
  public:
    enum class Glyph { arrowDown, arrowUp, swap, sliders, dot };

    // "entree" ↓, "sortie" ↑, "transfert" ⇄, "ajustement" sliders, anything else a dot.
    static Glyph ofMovementType(const QString& type);
    static void paint(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& colour);
    static QIcon icon(Glyph glyph, const QColor& colour, int size = 20);
};
