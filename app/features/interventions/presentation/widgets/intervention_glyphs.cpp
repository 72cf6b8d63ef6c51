/*
 * Turns a glyph name into a code point of the icon font, and paints that character in a given
 * colour as a QIcon. icon() relies on character() for the code point and on ShellIcons for the
 * font.
 */
#include "features/interventions/presentation/widgets/intervention_glyphs.h"

#include "shared/shell/shell_icons.h"

#include <QPainter>
#include <QPixmap>

QChar InterventionGlyphs::character(InterventionGlyph glyph) {
    switch (glyph) {
        case InterventionGlyph::play:
            return QChar(0xe037);
        case InterventionGlyph::link:
            return QChar(0xe157);
        case InterventionGlyph::flag:
            return QChar(0xe153);
        case InterventionGlyph::save:
            return QChar(0xe161);
        case InterventionGlyph::star:
            return QChar(0xe838);
        case InterventionGlyph::starBorder:
            return QChar(0xe83a);
        case InterventionGlyph::event:
            return QChar(0xe878);
        case InterventionGlyph::clock:
            return QChar(0xe192);
        case InterventionGlyph::build:
            return QChar(0xe869);
    }
    // Reached only by a value outside the enum, which then shows as play.
    return QChar(0xe037);
}

// Paints the glyph once per pixel ratio, so a size of 24 gives pixmaps of 24 and 48 pixels a side.
QIcon InterventionGlyphs::icon(InterventionGlyph glyph, const QColor& colour, int size) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * ratio);
        // Set before painting, so that the font size and the rectangle below stay in logical units
        // for both ratios.
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(ShellIcons::font(size));
        painter.setPen(colour);
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString(character(glyph)));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
