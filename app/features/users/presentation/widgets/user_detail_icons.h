#pragma once

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The glyphs of an account's details that the shared set lacks, drawn on the same 24-unit grid
// with 2-unit strokes, so they stay sharp at every size and take any colour.
enum class UserDetailGlyph {
    email,
    phone,
    badge,
    work,
    role,
    toggle,
    fingerprint,
    location,
    building,
    service,
    edit,
    remove,
};

class UserDetailIcons {
  public:
    static QIcon icon(UserDetailGlyph glyph, const QColor& colour);
    static void paint(QPainter& painter, UserDetailGlyph glyph, const QRectF& box,
                      const QColor& colour);
};
