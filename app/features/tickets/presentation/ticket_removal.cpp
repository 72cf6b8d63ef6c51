/*
 * Supplies the parts of a confirmed ticket deletion: the question, the action that runs the
 * notifier's deletion, and the texts for refusal and success. The pieces hold no state of their
 * own, and the list is patched by the notifier.
 */
#include "features/tickets/presentation/ticket_removal.h"

#include "features/tickets/presentation/ticket_notifier.h"
#include "l10n/app_localizations.h"

namespace {

QCoro::Task<Result<void>> removeTicket(std::shared_ptr<TicketNotifier> tickets, int id) {
    Result<void> done = co_await tickets->deleteTicket(id);
    co_return done;
}

std::optional<QString> ticketRemovalRefused(const Failure& failure) {
    // An empty message gives "Delete failed: unknown error" in English.
    const QString message = failure.message();
    return l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") +
           (message.isEmpty() ? l10n().twin(u"erreur inconnue", u"unknown error") : message);
}

}  // namespace

ConfirmQuestion TicketRemoval::question(const Ticket& ticket) {
    ConfirmQuestion question;
    question.title = l10n().twin(u"Supprimer ce ticket ?", u"Delete this ticket?");
    // A ticket without an id is shown as #0.
    question.text = l10n().twin(u"Le ticket #", u"Ticket #") +
                    QString::number(ticket.id.value_or(0)) + QStringLiteral(" — ") + ticket.sujet +
                    l10n().twin(u" sera supprimé.", u" will be deleted.");
    question.confirmText = l10n().twin(u"Supprimer", u"Delete");
    question.cancelText = l10n().twin(u"Annuler", u"Cancel");
    return question;
}

SaveAction TicketRemoval::action(std::shared_ptr<TicketNotifier> tickets, int id) {
    // The lambda is no coroutine itself: it passes its captures by value to removeTicket, whose
    // frame then keeps the notifier alive even if the lambda is destroyed first.
    return [tickets, id] {
        return removeTicket(tickets, id);
    };
}

SaveProgressOptions TicketRemoval::options() {
    SaveProgressOptions options;
    options.refusalMessage = ticketRemovalRefused;
    return options;
}

QString TicketRemoval::doneText() {
    return l10n().twin(u"Ticket supprimé", u"Ticket deleted");
}
