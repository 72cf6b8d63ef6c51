/*
 * Maps a rating from 1 to 5 to its French or English wording through twin(); a rating outside that
 * range, such as 0, yields an empty string instead of an error.
 */
#include "features/tickets/presentation/ticket_l10n.h"

#include "l10n/app_localizations.h"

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
