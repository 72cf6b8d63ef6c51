/*
 * Turns a status, priority or category into a chip through its coded table, adding the matching
 * glyph's icon for the priority and the category but not for the status.
 */
#include "features/tickets/presentation/ticket_badges.h"

#include "features/tickets/presentation/ticket_glyphs.h"
#include "shared/components/coded_value_views.h"

ListChip TicketBadges::status(TicketStatus status) {
    return codedChip(ticketStatuses, status);
}

ListChip TicketBadges::priority(TicketPriority priority) {
    return codedChip(ticketPriorities, priority, TicketGlyphs::icon(TicketGlyphs::of(priority)));
}

ListChip TicketBadges::category(TicketCategory category) {
    return codedChip(ticketCategories, category, TicketGlyphs::icon(TicketGlyphs::of(category)));
}
