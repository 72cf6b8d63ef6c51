#include "features/tickets/presentation/widgets/ticket_priority_badge.h"

#include "features/tickets/presentation/ticket_badges.h"
#include "l10n/app_localizations.h"

TicketPriorityBadge::TicketPriorityBadge(TicketPriority value, bool compact, QWidget* parent)
    : BadgeView(TicketBadges::priority(AppLocalizations::current(), value),
                compact ? BadgeStyle::compact() : BadgeStyle::large(), parent) {}
