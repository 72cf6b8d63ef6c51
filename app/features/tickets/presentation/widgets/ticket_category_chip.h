#pragma once

#include "features/tickets/domain/ticket.h"
#include "shared/components/badge_view.h"

// A ticket's category as a chip: its icon and the label, in its colour (TicketBadges); compact in
// lists and cards, full size on the detail page.
class TicketCategoryChip : public BadgeView {
    Q_OBJECT
  public:
    explicit TicketCategoryChip(TicketCategory value, bool compact = false,
                                QWidget* parent = nullptr);
};
