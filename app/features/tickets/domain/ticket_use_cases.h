#pragma once

#include "core/domain/use_case.h"
#include "features/tickets/domain/ticket_repository.h"

// What the ticket screens ask of the help desk, each straight to the repository (which lives
// until the operation ends).
using GetTickets = UseCase<TicketRepository, &TicketRepository::getTickets>;
using GetTicketById = UseCase<TicketRepository, &TicketRepository::getTicketById>;
using CreateTicket = UseCase<TicketRepository, &TicketRepository::createTicket>;
using UpdateTicket = UseCase<TicketRepository, &TicketRepository::updateTicket>;
using DeleteTicket = UseCase<TicketRepository, &TicketRepository::deleteTicket>;
using AssignTicket = UseCase<TicketRepository, &TicketRepository::assignTicket>;
using ResolveTicket = UseCase<TicketRepository, &TicketRepository::resolveTicket>;
using GenerateTicketReceipt = UseCase<TicketRepository, &TicketRepository::generateReceipt>;
using DownloadTicketReceipt = UseCase<TicketRepository, &TicketRepository::downloadReceipt>;
