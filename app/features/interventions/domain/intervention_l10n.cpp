#include "features/interventions/domain/intervention_l10n.h"

#include "l10n/app_localizations.h"

QString InterventionL10n::interventionStatusLabel(const AppLocalizations& l10n,
                                                  InterventionStatus status) {
    switch (status) {
        case InterventionStatus::planifiee:
            return l10n.twin(u"Planifiée", u"Planned");
        case InterventionStatus::enCours:
            return l10n.twin(u"En cours", u"In progress");
        case InterventionStatus::terminee:
            return l10n.twin(u"Terminée", u"Completed");
        case InterventionStatus::annulee:
            return l10n.twin(u"Annulée", u"Cancelled");
    }
    return {};
}

QString InterventionL10n::interventionTypeLabel(const AppLocalizations& l10n,
                                                InterventionType type) {
    switch (type) {
        case InterventionType::preventive:
            return l10n.twin(u"Préventive", u"Preventive");
        case InterventionType::corrective:
            return l10n.twin(u"Corrective", u"Corrective");
        case InterventionType::urgence:
            return l10n.twin(u"Urgence", u"Emergency");
        case InterventionType::installation:
            return l10n.twin(u"Installation", u"Installation");
    }
    return {};
}

QString InterventionL10n::interventionSatisfactionLabel(const AppLocalizations& l10n,
                                                        std::optional<int> rating) {
    switch (rating.value_or(0)) {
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
            return l10n.twin(u"Non évaluée", u"Not rated");
    }
}
