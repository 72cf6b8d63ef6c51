#pragma once

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The glyphs of the sign-in screens that the shared set lacks, drawn on the same 24-unit grid with
// 2-unit strokes, so they stay sharp at every size and take any colour.
enum class SignInGlyph {
    touch,
    cloud,
    shield,
    building,
    lockReset,
    robot,
};

class SignInIcons {
  public:
    static QIcon icon(SignInGlyph glyph, const QColor& colour);
    static void paint(QPainter& painter, SignInGlyph glyph, const QRectF& box,
                      const QColor& colour);
};
