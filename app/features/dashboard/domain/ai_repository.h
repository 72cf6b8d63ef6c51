#pragma once

#include "core/errors/result.h"
#include "features/dashboard/domain/ai_analysis.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The server's three analyses of the maintenance history, each fetched on its own.
class AiRepository {
  public:
    // Recurring failures are looked for over the last six months.
    static constexpr int kRecurringMonths = 6;

    virtual ~AiRepository() = default;

    virtual QCoro::Task<Result<QList<RecurringFailure>>> getRecurringFailures() = 0;
    virtual QCoro::Task<Result<QList<PredictiveAlert>>> getPredictiveAlerts() = 0;
    // None when the server sent something other than an object.
    virtual QCoro::Task<Result<std::optional<MttrSummary>>> getMttr() = 0;
};
