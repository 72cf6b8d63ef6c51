#pragma once

#include "features/dashboard/domain/ai_analysis.h"
#include "features/dashboard/domain/dashboard_error.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The server's three analyses of the maintenance history, each fetched on its own.
class AiRepository {
  public:
    // Recurring failures are looked for over the last six months.
    static constexpr int kRecurringMonths = 6;

    virtual ~AiRepository() = default;

    virtual QCoro::Task<DashboardResult<QList<RecurringFailure>>> getRecurringFailures() = 0;
    virtual QCoro::Task<DashboardResult<QList<PredictiveAlert>>> getPredictiveAlerts() = 0;
    // None when the server sent something other than an object.
    virtual QCoro::Task<DashboardResult<std::optional<MttrSummary>>> getMttr() = 0;
};
