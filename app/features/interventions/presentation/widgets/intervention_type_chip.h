#pragma once

#include "features/interventions/domain/intervention_type.h"
#include "shared/components/badge_view.h"

// A type as a badge in its tone (the kit's painter): a tinted pill with a thin border, no dot;
// compact in lists, full size elsewhere.
class InterventionTypeChip : public BadgeView {
    Q_OBJECT
  public:
    InterventionTypeChip(InterventionType type, bool compact, QWidget* parent = nullptr);
};
