/*
 * Maps the priority to its badge and the flag to a size; BadgeView does the rest.
 */
#include "features/tickets/presentation/widgets/ticket_priority_badge.h"

#include "features/tickets/presentation/ticket_badges.h"

TicketPriorityBadge::TicketPriorityBadge(TicketPriority value, bool compact, QWidget* parent)
    : BadgeView(TicketBadges::priority(value),
                compact ? BadgeStyle::compact() : BadgeStyle::large(), parent) {}
