#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

// The map's own glyphs, on the shared 24-unit grid.
enum class MapGlyph {
    locationPin,  // a filled drop with a hole
    map,          // a folded map
    touch,        // a fingertip with rings
};

class MapGlyphs {
  public:
    static void paint(QPainter& painter, MapGlyph glyph, const QRectF& box, const QColor& colour);
    static QIcon icon(MapGlyph glyph, const QColor& colour);
    // A square picture of `size` logical pixels with the glyph filling it.
    static QPixmap pixmap(MapGlyph glyph, int size, const QColor& colour, qreal devicePixelRatio);
};
