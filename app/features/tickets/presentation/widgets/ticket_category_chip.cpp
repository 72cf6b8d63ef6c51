/*
 * Maps the category to its badge and the flag to a size; BadgeView does the rest.
 */
#include "features/tickets/presentation/widgets/ticket_category_chip.h"

#include "features/tickets/presentation/ticket_badges.h"

TicketCategoryChip::TicketCategoryChip(TicketCategory value, bool compact, QWidget* parent)
    : BadgeView(TicketBadges::category(value),
                compact ? BadgeStyle::compact() : BadgeStyle::large(), parent) {}
