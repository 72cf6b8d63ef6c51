/*
 * Turns ticket priorities, categories and screen symbols into icons drawn from the shell's icon
 * face. The of() overloads choose a TicketGlyph, ticketGlyphCode() gives its character, and
 * paint() has ShellIcons draw that character. Both icon() overloads end in paint(): the coloured
 * one hands it to PaintedIconEngine, and the cached one keeps a black icon made that way.
 */
#include "features/tickets/presentation/ticket_glyphs.h"

#include "shared/components/painted_icon_engine.h"
#include "shared/shell/shell_icons.h"

#include <QHash>

namespace {

// The glyphs' characters in the icon face.
char16_t ticketGlyphCode(TicketGlyph glyph) {
    // No default label, so a compiler that checks switches over enums can report a new glyph
    // without a case. The last glyph breaks out to the final return, which also serves a value
    // outside the enum.
    switch (glyph) {
        case TicketGlyph::ticket:
            return 0xe638;
        case TicketGlyph::person:
            return 0xe7fd;
        case TicketGlyph::supportAgent:
            return 0xf0e2;
        case TicketGlyph::moreVert:
            return 0xe5d4;
        case TicketGlyph::visibility:
            return 0xe8f4;
        case TicketGlyph::deleteOutline:
            return 0xe872;
        case TicketGlyph::flag:
            return 0xe153;
        case TicketGlyph::category:
            return 0xe574;
        case TicketGlyph::arrowDown:
            return 0xe5db;
        case TicketGlyph::dash:
            return 0xe15b;
        case TicketGlyph::arrowUp:
            return 0xe5d8;
        case TicketGlyph::warning:
            return 0xe002;
        case TicketGlyph::wifi:
            return 0xe63e;
        case TicketGlyph::code:
            return 0xe86f;
        case TicketGlyph::computer:
            return 0xe30a;
        case TicketGlyph::globe:
            return 0xe80b;
        case TicketGlyph::printer:
            return 0xe8ad;
        case TicketGlyph::shield:
            return 0xe32a;
        case TicketGlyph::school:
            break;
    }
    return 0xe80c;
}

}  // namespace

TicketGlyph TicketGlyphs::of(TicketPriority priority) {
    // Urgent takes the return after the switch: urgente gives warning, which ticketGlyphCode()
    // turns into 0xe002.
    switch (priority) {
        case TicketPriority::basse:
            return TicketGlyph::arrowDown;
        case TicketPriority::normale:
            return TicketGlyph::dash;
        case TicketPriority::haute:
            return TicketGlyph::arrowUp;
        case TicketPriority::urgente:
            break;
    }
    return TicketGlyph::warning;
}

TicketGlyph TicketGlyphs::of(TicketCategory category) {
    // Same shape as for priorities, with formation falling to the final return as school.
    switch (category) {
        case TicketCategory::reseau:
            return TicketGlyph::wifi;
        case TicketCategory::logiciel:
            return TicketGlyph::code;
        case TicketCategory::materiel:
            return TicketGlyph::computer;
        case TicketCategory::internet:
            return TicketGlyph::globe;
        case TicketCategory::imprimante:
            return TicketGlyph::printer;
        case TicketCategory::securite:
            return TicketGlyph::shield;
        case TicketCategory::formation:
            break;
    }
    return TicketGlyph::school;
}

const QIcon& TicketGlyphs::icon(TicketGlyph glyph) {
    // Filled on demand: the first request for wifi inserts its icon, and the next one finds it
    // under the same enumerator number.
    static QHash<int, QIcon> kept;
    auto found = kept.find(static_cast<int>(glyph));
    if (found == kept.end()) {
        found = kept.insert(static_cast<int>(glyph), icon(glyph, Qt::black));
    }
    return *found;
}

QIcon TicketGlyphs::icon(TicketGlyph glyph, const QColor& colour) {
    // The engine receives the paint function rather than a finished picture, so the glyph is drawn
    // as a character at the size requested.
    return PaintedIconEngine::glyphIcon(&TicketGlyphs::paint, glyph, colour);
}

void TicketGlyphs::paint(QPainter& painter, TicketGlyph glyph, const QRectF& box,
                         const QColor& colour) {
    // One QChar is enough because each code in the table fits a single UTF-16 unit.
    ShellIcons::paintCharacter(painter, QChar(ticketGlyphCode(glyph)), box, colour);
}
