#pragma once

#include "core/errors/result.h"
#include "core/json/json_value.h"
#include "core/network/api_client.h"

#include <QCoroTask>
#include <QList>

#include <memory>

// The /ai analyses: each answers the `data` of a successful answer, whatever its kind
// (DashboardAnswer's rule otherwise).
class AiRemoteDataSource {
  public:
    explicit AiRemoteDataSource(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // GET /ai/panne-recurrentes?months=<months>: the elements of `data` that are objects.
    QCoro::Task<Result<QList<JsonValue>>> getRecurringFailures(int months);
    // GET /ai/maintenance-predictive: the elements of `data` that are objects.
    QCoro::Task<Result<QList<JsonValue>>> getPredictiveAlerts();
    // GET /ai/mttr: `data` when it is an object, none otherwise.
    QCoro::Task<Result<std::optional<JsonValue>>> getMttr();

    // A list's elements that are objects, in order; anything but a list gives none.
    static QList<JsonValue> objectsOf(const JsonValue& data);

  private:
    std::shared_ptr<ApiClient> client_;
};
