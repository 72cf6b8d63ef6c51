#pragma once

#include "features/tickets/domain/ticket.h"

#include <QString>

#include <optional>

// What the ticket screens share beside the list: the ticket on display, whether it loads, and
// the text of the last failure.
struct TicketState {
    std::optional<Ticket> selectedTicket;
    bool isLoading = false;
    std::optional<QString> errorMessage;

    bool operator==(const TicketState&) const = default;
};
