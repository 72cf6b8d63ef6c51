#pragma once

#include "features/tickets/presentation/ticket_notifier.h"
#include "shared/kit/file_export.h"
#include "shared/kit/list_feed.h"

#include <memory>

// The ticket list as a list screen reads it: the pages of TicketList, loaded through
// TicketNotifier (which clears its last failure first), no page at all for no ticket.
namespace TicketListFeed {

ListFeed<Ticket> of(const std::shared_ptr<TicketNotifier>& tickets);

// The server's file of the tickets the filters find, or of `ids` alone (without the filters).
FileExport::Download exportOf(std::weak_ptr<TicketNotifier> tickets, QList<int> ids = {});

}  // namespace TicketListFeed
