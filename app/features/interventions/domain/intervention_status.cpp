/*
 * Converts a status to its wire text with a switch, and back by comparing the text with that of
 * each status in `all`, so both directions rest on the same strings.
 */
#include "features/interventions/domain/intervention_status.h"

QString InterventionStatuses::value(InterventionStatus status) {
    switch (status) {
        case InterventionStatus::planifiee:
            return QStringLiteral("planifiee");
        case InterventionStatus::enCours:
            return QStringLiteral("en_cours");
        case InterventionStatus::terminee:
            return QStringLiteral("terminee");
        case InterventionStatus::annulee:
            return QStringLiteral("annulee");
    }
    // Reached only by a value outside the four enumerators.
    return QStringLiteral("planifiee");
}

InterventionStatus InterventionStatuses::fromValue(const QString& value) {
    for (const InterventionStatus status : all) {
        if (InterventionStatuses::value(status) == value) {
            return status;
        }
    }
    return InterventionStatus::planifiee;
}
