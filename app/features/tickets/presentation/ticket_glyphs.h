#pragma once

#include "features/tickets/domain/ticket.h"

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The icons of the ticket screens, drawn from the shell's icon face at any size in one colour.
enum class TicketGlyph {
    ticket,
    person,
    supportAgent,
    moreVert,
    visibility,
    deleteOutline,
    flag,
    category,
    // Priorities.
    arrowDown,
    dash,
    arrowUp,
    warning,
    // Categories.
    wifi,
    code,
    computer,
    globe,
    printer,
    shield,
    school,
};

class TicketGlyphs {
  public:
    static TicketGlyph of(TicketPriority priority);
    static TicketGlyph of(TicketCategory category);
    // One icon per glyph, made once and kept (list chips name their pictures by it); painters
    // tint it.
    static const QIcon& icon(TicketGlyph glyph);
    static QIcon icon(TicketGlyph glyph, const QColor& colour);
    static void paint(QPainter& painter, TicketGlyph glyph, const QRectF& box,
                      const QColor& colour);
};
