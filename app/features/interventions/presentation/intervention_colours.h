#pragma once

#include "features/interventions/domain/intervention_status.h"
#include "features/interventions/domain/intervention_type.h"

#include <QColor>

#include <optional>

// The colours that carry an intervention's meaning, from the tones of its statuses, types and
// ratings; the same in both themes.
class InterventionColours {
  public:
    static QColor ofStatus(InterventionStatus status);
    static QColor ofType(InterventionType type);
    // 1 red, 2 amber, 3 orange, 4 dark green, 5 green; anything else grey.
    static Tone toneOfSatisfaction(std::optional<int> rating);
    static QColor ofSatisfaction(std::optional<int> rating);
};
