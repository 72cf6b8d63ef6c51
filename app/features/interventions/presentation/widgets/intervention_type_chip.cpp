/*
 * Feeds the shared badge painter with the type's entry from the coded table and a shared style
 * whose symbol is switched off.
 */
#include "features/interventions/presentation/widgets/intervention_type_chip.h"

#include "shared/components/coded_value_views.h"

namespace {

BadgeStyle typeChipStyle(bool compact) {
    BadgeStyle style = compact ? BadgeStyle::compact() : BadgeStyle::large();
    style.symbol = false;
    return style;
}

}  // namespace

InterventionTypeChip::InterventionTypeChip(InterventionType type, bool compact, QWidget* parent)
    : BadgeView(codedChip(interventionTypes, type), typeChipStyle(compact), parent) {}
