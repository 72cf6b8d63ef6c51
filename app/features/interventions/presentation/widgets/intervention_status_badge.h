#pragma once

#include "features/interventions/domain/intervention_status.h"

#include <QLabel>

// A status as a rounded label: a dot and the status's name in its colour, on a light tint of it
// with a thin border. Compact in lists (10-point), larger on the detail page (12-point).
class InterventionStatusBadge : public QLabel {
    Q_OBJECT
  public:
    InterventionStatusBadge(InterventionStatus status, bool compact, QWidget* parent = nullptr);
};
