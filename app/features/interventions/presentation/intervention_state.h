#pragma once

#include "features/interventions/domain/intervention.h"
#include "features/interventions/domain/intervention_stats.h"

#include <QList>
#include <QString>

#include <optional>

// What the intervention screens read besides the list's page (InterventionList): the opened
// intervention, the header's figures, the day's interventions and the last failure's text.
struct InterventionState {
    std::optional<Intervention> selectedIntervention;
    bool isDetailLoading = false;
    // The last failure of any operation; cleared when the list loads again.
    std::optional<QString> errorMessage;
    std::optional<InterventionStats> stats;
    bool isStatsLoading = false;
    QList<Intervention> todayInterventions;
    bool isTodayLoading = false;

    bool operator==(const InterventionState&) const = default;
};
