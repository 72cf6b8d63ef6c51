#include "features/tickets/presentation/widgets/ticket_category_chip.h"

#include "features/tickets/presentation/ticket_badges.h"
#include "l10n/app_localizations.h"

TicketCategoryChip::TicketCategoryChip(TicketCategory value, bool compact, QWidget* parent)
    : BadgeView(TicketBadges::category(AppLocalizations::current(), value),
                compact ? BadgeStyle::compact() : BadgeStyle::large(), parent) {}
