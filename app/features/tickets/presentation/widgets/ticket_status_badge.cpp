/*
 * Maps the status to its badge and the flag to a size; BadgeView does the rest.
 */
#include "features/tickets/presentation/widgets/ticket_status_badge.h"

#include "features/tickets/presentation/ticket_badges.h"

TicketStatusBadge::TicketStatusBadge(TicketStatus value, bool compact, QWidget* parent)
    : BadgeView(TicketBadges::status(value), compact ? BadgeStyle::compact() : BadgeStyle::large(),
                parent) {}
