/*
 * Declares the AiRepository that sits on AiRemoteDataSource: the overrides fetch, and the static
 * functions convert one record each without needing an instance.
 */
#pragma once

#include "features/dashboard/domain/ai_repository.h"

#include <memory>

// Declaring the names is enough here, since they appear only behind a shared_ptr or a reference.
class AiRemoteDataSource;
class JsonValue;

// Reads the analyses' records (DashboardReading's lenient rules).
class AiRepositoryImpl final : public AiRepository {
  public:
    explicit AiRepositoryImpl(std::shared_ptr<AiRemoteDataSource> remote)
        : remote_(std::move(remote)) {}

    QCoro::Task<Result<QList<RecurringFailure>>> getRecurringFailures() override;
    QCoro::Task<Result<QList<PredictiveAlert>>> getPredictiveAlerts() override;
    QCoro::Task<Result<std::optional<MttrSummary>>> getMttr() override;

    static RecurringFailure recurringFailureOf(const JsonValue& record);
    static PredictiveAlert predictiveAlertOf(const JsonValue& record);
    static MttrSummary mttrOf(const JsonValue& record);

  private:
    std::shared_ptr<AiRemoteDataSource> remote_;
};
