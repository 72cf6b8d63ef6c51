/*
 * Picks the sentence for a failure from its code alone; the kind and the field errors play no
 * part. Each text is given as a French and English pair, and the localisations passed in choose
 * between them. The failure's own message counts in two cases: its opening words split the network
 * case, and a server failure shows it as it stands.
 */
#include "core/errors/failure_message.h"

#include "core/errors/failure.h"
#include "l10n/app_localizations.h"

QString failureMessage(const AppLocalizations& l10n, const Failure& failure) {
    switch (failure.code()) {
        // A default NetworkFailure carries "Pas de connexion internet", which lacks the prefix
        // tested here, so it gets the short sentence.
        case FailureCode::network:
            // A write that could not wait in the offline queue (it carries a password) says why.
            if (failure.message().startsWith(u"Opération non mise en file d'attente")) {
                // Reached by matching the start of a French text, accents included: if that
                // wording changes where the message is built, the user silently gets the short
                // sentence instead.
                return l10n.twin(
                    u"Pas de connexion internet. Cette opération contient un mot de passe : elle "
                    u"ne peut pas être mise en attente et doit être faite avec une connexion.",
                    u"No internet connection. This operation contains a password: it cannot be "
                    u"queued and must be done while connected.");
            }
            return l10n.twin(u"Pas de connexion internet.", u"No internet connection.");
        case FailureCode::timeout:
            return l10n.twin(u"Le serveur met trop de temps à répondre.",
                             u"The server is taking too long to respond.");
        case FailureCode::offlineQueued:
            return l10n.twin(
                u"Opération mise en file d'attente — elle sera synchronisée au retour en ligne.",
                u"Operation queued — it will be synchronized when back online.");
        case FailureCode::notFound:
            return l10n.twin(u"Élément introuvable.", u"Item not found.");
        case FailureCode::validation:
            return l10n.twin(u"Certaines informations sont invalides.",
                             u"Some information is invalid.");
        case FailureCode::unauthorized:
            return l10n.twin(u"Session expirée, veuillez vous reconnecter.",
                             u"Session expired, please sign in again.");
        case FailureCode::server:
            // The server's own words win, even a lone space: only an empty message falls back.
            if (!failure.message().isEmpty()) {
                return failure.message();
            }
            return l10n.twin(u"Erreur serveur, veuillez réessayer.",
                             u"Server error, please try again.");
        // Leaves the switch for the closing return, which also serves a value outside the
        // enumeration.
        case FailureCode::unknown:
            break;
    }
    return l10n.twin(u"Une erreur inattendue est survenue.", u"An unexpected error occurred.");
}
