#pragma once

#include "features/tickets/domain/ticket.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/save_progress_dialog.h"

#include <memory>

class TicketNotifier;

// The deletion of one ticket as every ticket screen asks and says it (through the kit's
// ConfirmedRunner): the question naming the ticket, the write, and the words of its ending.
class TicketRemoval {
  public:
    // "Supprimer ce ticket ?" — "Le ticket #42 — Imprimante hors ligne sera supprimé."
    static ConfirmQuestion question(const Ticket& ticket);
    // The notifier's deletion, holding the notifier until it ends.
    static SaveAction action(std::shared_ptr<TicketNotifier> tickets, int id);
    // "Échec de la suppression : " and the server's words (or "erreur inconnue").
    static SaveProgressOptions options();
    static QString doneText();
};
