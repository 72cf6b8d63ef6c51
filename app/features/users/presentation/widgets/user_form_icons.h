#pragma once

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The glyphs of the user form that the shared set lacks (24-unit grid).
enum class UserFormGlyph { person, personAdd, visibility, visibilityOff };

class UserFormIcons {
  public:
    static QIcon icon(UserFormGlyph glyph, const QColor& colour);
    static void paint(QPainter& painter, UserFormGlyph glyph, const QRectF& box,
                      const QColor& colour);
};
