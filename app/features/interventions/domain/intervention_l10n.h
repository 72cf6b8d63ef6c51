#pragma once

#include "features/interventions/domain/intervention_status.h"
#include "features/interventions/domain/intervention_type.h"

#include <QString>

#include <optional>

class AppLocalizations;

// The intervention texts other screens show too (the dashboard, the data export).
class InterventionL10n {
  public:
    static QString interventionStatusLabel(const AppLocalizations& l10n, InterventionStatus status);
    static QString interventionTypeLabel(const AppLocalizations& l10n, InterventionType type);
    // 1 "Très insatisfait" … 5 "Très satisfait"; anything else "Non évaluée".
    static QString interventionSatisfactionLabel(const AppLocalizations& l10n,
                                                 std::optional<int> rating);
};
