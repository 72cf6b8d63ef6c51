/*
 * Maps an intervention's status, type or rating to a tone and lets ToneColours turn that tone into
 * a colour, so no colour value is written here.
 */
#include "features/interventions/presentation/intervention_colours.h"

#include "core/theme/tone_colours.h"

QColor InterventionColours::ofStatus(InterventionStatus status) {
    return ToneColours::of(interventionStatuses.tone(status));
}

QColor InterventionColours::ofType(InterventionType type) {
    return ToneColours::of(interventionTypes.tone(type));
}

Tone InterventionColours::toneOfSatisfaction(std::optional<int> rating) {
    // A missing rating becomes 0, which no case matches, so it ends neutral, as 6 would.
    switch (rating.value_or(0)) {
        case 1:
            return Tone::danger;
        case 2:
            return Tone::warning;
        case 3:
            return Tone::caution;
        case 4:
            return Tone::progress;
        case 5:
            return Tone::success;
        default:
            return Tone::neutral;
    }
}

QColor InterventionColours::ofSatisfaction(std::optional<int> rating) {
    return ToneColours::of(toneOfSatisfaction(rating));
}
