#pragma once

#include "features/interventions/domain/intervention_type.h"

#include <QLabel>

// A type as a rounded label in its colour, on a tint of it with a thin border.
class InterventionTypeChip : public QLabel {
    Q_OBJECT
  public:
    InterventionTypeChip(InterventionType type, bool compact, QWidget* parent = nullptr);
};
