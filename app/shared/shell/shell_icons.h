#pragma once

#include "shared/navigation/shell_glyph.h"

#include <QColor>
#include <QFont>
#include <QIcon>

class QPainter;
class QRectF;

class ShellIcons {
  public:
    // The icon face at a pixel size (loaded from the resources on first use).
    static QFont font(int pixelSize);
    // Whether the face holds the glyph (false when the face could not be loaded).
    static bool hasGlyph(ShellGlyph glyph);
    static QChar character(ShellGlyph glyph);

    static void paint(QPainter& painter, ShellGlyph glyph, const QRectF& box, const QColor& colour);
    // Any character of the face, for glyph sets of features that draw from the same face.
    static void paintCharacter(QPainter& painter, QChar character, const QRectF& box,
                               const QColor& colour);
    static QIcon icon(ShellGlyph glyph, const QColor& colour, int size = 24);
};
