#include "features/tickets/presentation/ticket_badges.h"

#include "features/tickets/presentation/ticket_colours.h"
#include "features/tickets/presentation/ticket_glyphs.h"
#include "features/tickets/presentation/ticket_l10n.h"

ListChip TicketBadges::status(const AppLocalizations& l10n, TicketStatus status) {
    return {TicketL10n::ticketStatusLabel(l10n, status), TicketColours::of(status), QIcon()};
}

ListChip TicketBadges::priority(const AppLocalizations& l10n, TicketPriority priority) {
    return {TicketL10n::ticketPriorityLabel(l10n, priority), TicketColours::of(priority),
            TicketGlyphs::icon(TicketGlyphs::of(priority))};
}

ListChip TicketBadges::category(const AppLocalizations& l10n, TicketCategory category) {
    return {TicketL10n::ticketCategoryLabel(l10n, category), TicketColours::of(category),
            TicketGlyphs::icon(TicketGlyphs::of(category))};
}
