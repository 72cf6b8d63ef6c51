/*
 * Gives the localized labels of an intervention's status, type and satisfaction rating. Status and
 * type labels come from the tables that also hold the wire texts, so a new value gets its label
 * there; the rating has no table and is worded here in French and English.
 */
#include "features/interventions/domain/intervention_l10n.h"

#include "l10n/app_localizations.h"

QString InterventionL10n::interventionStatusLabel(const AppLocalizations& l10n,
                                                  InterventionStatus status) {
    return interventionStatuses.label(status, l10n);
}

QString InterventionL10n::interventionTypeLabel(const AppLocalizations& l10n,
                                                InterventionType type) {
    return interventionTypes.label(type, l10n);
}

QString InterventionL10n::interventionSatisfactionLabel(const AppLocalizations& l10n,
                                                        std::optional<int> rating) {
    // No rating becomes 0, which has no case of its own, so it shares the default label with
    // out-of-range ratings such as 6.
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
