#pragma once

#include "features/interventions/domain/intervention_status.h"
#include "shared/components/badge_view.h"

// A status as a painted badge: a dot and the status's name in its colour, on a light tint of it
// with a thin border. Compact in lists (10-point), larger on the detail page (12-point), the
// sizes of the type chip beside it.
class InterventionStatusBadge : public BadgeView {
    Q_OBJECT
  public:
    InterventionStatusBadge(InterventionStatus status, bool compact, QWidget* parent = nullptr);

    static BadgeStyle styleOf(bool compact);
};
