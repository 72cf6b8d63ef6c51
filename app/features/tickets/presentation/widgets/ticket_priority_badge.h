#pragma once

#include "features/tickets/domain/ticket.h"
#include "shared/components/badge_view.h"

// A ticket's priority as a badge: its arrow, dash or warning icon and the label, in its colour
// (TicketBadges); compact in lists and cards, full size on the detail page.
class TicketPriorityBadge : public BadgeView {
    Q_OBJECT
  public:
    explicit TicketPriorityBadge(TicketPriority value, bool compact = false,
                                 QWidget* parent = nullptr);
};
