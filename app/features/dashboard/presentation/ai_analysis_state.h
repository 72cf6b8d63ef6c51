#pragma once

#include "features/dashboard/domain/ai_analysis.h"

#include <QList>
#include <QString>

#include <optional>

// The three analyses. None means not fetched yet; an empty list means fetched and nothing found,
// or failed (with its error text beside it). `isLoading` is true while any of the three is being
// fetched.
struct AiAnalysisState {
    bool isLoading = false;
    std::optional<QString> recurringFailuresError;
    std::optional<QString> predictiveAlertsError;
    std::optional<QString> mttrError;
    std::optional<QList<RecurringFailure>> recurringFailures;
    std::optional<QList<PredictiveAlert>> predictiveAlerts;
    std::optional<MttrSummary> mttrData;

    bool operator==(const AiAnalysisState&) const = default;
};
