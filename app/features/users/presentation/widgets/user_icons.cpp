/*
 * Turns a glyph's enumerator into the character it stands for and has the shell's painter draw it.
 * Both icon overloads pass the same paint function on, differing in whether the colour is fixed or
 * a scheme role.
 */
#include "features/users/presentation/widgets/user_icons.h"

#include "shared/components/painted_icon_engine.h"
#include "shared/shell/shell_icons.h"

#include <QPainter>

QChar UserIcons::character(UserGlyph glyph) {
    return QChar(static_cast<char16_t>(glyph));
}

QIcon UserIcons::icon(UserGlyph glyph, const QColor& colour) {
    return PaintedIconEngine::glyphIcon(&UserIcons::paint, glyph, colour);
}

QIcon UserIcons::icon(UserGlyph glyph, QColor ColorScheme::*role) {
    return PaintedIconEngine::glyphIcon(&UserIcons::paint, glyph, role);
}

void UserIcons::paint(QPainter& painter, UserGlyph glyph, const QRectF& box, const QColor& colour) {
    ShellIcons::paintCharacter(painter, character(glyph), box, colour);
}
