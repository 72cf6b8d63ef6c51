#pragma once

#include "features/tickets/domain/ticket.h"
#include "shared/components/badge_view.h"

// A ticket's status as a badge: a dot and the label, in its colour (TicketBadges); compact in lists
// and cards, full size on the detail page.
class TicketStatusBadge : public BadgeView {
    Q_OBJECT
  public:
    explicit TicketStatusBadge(TicketStatus value, bool compact = false, QWidget* parent = nullptr);
};
