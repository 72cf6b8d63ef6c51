/*
 * Converts an intervention type to its wire text with a switch, and back by trying each type in
 * `all` against the given text, so both directions rest on the same strings.
 */
#include "features/interventions/domain/intervention_type.h"

QString InterventionTypes::value(InterventionType type) {
    switch (type) {
        case InterventionType::preventive:
            return QStringLiteral("preventive");
        case InterventionType::corrective:
            return QStringLiteral("corrective");
        case InterventionType::urgence:
            return QStringLiteral("urgence");
        case InterventionType::installation:
            return QStringLiteral("installation");
    }
    // Reached only by a value outside the four enumerators.
    return QStringLiteral("corrective");
}

InterventionType InterventionTypes::fromValue(const QString& value) {
    for (const InterventionType type : all) {
        if (InterventionTypes::value(type) == value) {
            return type;
        }
    }
    return InterventionType::corrective;
}
