#include "features/tickets/presentation/ticket_l10n.h"

#include "l10n/app_localizations.h"

QString TicketL10n::ticketStatusLabel(const AppLocalizations& l10n, TicketStatus status) {
    switch (status) {
        case TicketStatus::ouvert:
            return l10n.twin(u"Ouvert", u"Open");
        case TicketStatus::enCours:
            return l10n.twin(u"En cours", u"In progress");
        case TicketStatus::resolu:
            return l10n.twin(u"Résolu", u"Resolved");
        case TicketStatus::ferme:
            break;
    }
    return l10n.twin(u"Fermé", u"Closed");
}

QString TicketL10n::ticketCategoryLabel(const AppLocalizations& l10n, TicketCategory category) {
    switch (category) {
        case TicketCategory::reseau:
            return l10n.twin(u"Réseau", u"Network");
        case TicketCategory::logiciel:
            return l10n.twin(u"Logiciel", u"Software");
        case TicketCategory::materiel:
            return l10n.twin(u"Matériel", u"Hardware");
        case TicketCategory::internet:
            return QStringLiteral("Internet");
        case TicketCategory::imprimante:
            return l10n.twin(u"Imprimante", u"Printer");
        case TicketCategory::securite:
            return l10n.twin(u"Sécurité", u"Security");
        case TicketCategory::formation:
            break;
    }
    return l10n.twin(u"Formation", u"Training");
}

QString TicketL10n::ticketPriorityLabel(const AppLocalizations& l10n, TicketPriority priority) {
    switch (priority) {
        case TicketPriority::basse:
            return l10n.twin(u"Basse", u"Low");
        case TicketPriority::normale:
            return l10n.twin(u"Normale", u"Normal");
        case TicketPriority::haute:
            return l10n.twin(u"Haute", u"High");
        case TicketPriority::urgente:
            break;
    }
    return l10n.twin(u"Urgente", u"Urgent");
}

QString TicketL10n::ticketSatisfactionLabel(const AppLocalizations& l10n, int satisfaction) {
    switch (satisfaction) {
        case 1:
            return l10n.twin(u"Très insatisfait", u"Very unsatisfied");
        case 2:
            return l10n.twin(u"Insatisfait", u"Unsatisfied");
        case 3:
            return l10n.twin(u"Neutre", u"Neutral");
        case 4:
            return l10n.twin(u"Satisfait", u"Satisfied");
        case 5:
            return l10n.twin(u"Très satisfait", u"Very satisfied");
        default:
            return QString();
    }
}
