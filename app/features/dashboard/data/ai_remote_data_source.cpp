/*
 * Fetches the /ai analyses with three calls of one shape: await the GET, pass the answer through
 * DashboardAnswer::extractData, return its error unchanged or keep the objects found in the data.
 */
#include "features/dashboard/data/ai_remote_data_source.h"

#include "features/dashboard/data/dashboard_answer.h"

// Drops what is not an object without reporting it: a list of an object, the number 3 and another
// object gives two elements.
QList<JsonValue> AiRemoteDataSource::objectsOf(const JsonValue& data) {
    QList<JsonValue> out;
    for (const JsonValue& element : data) {
        if (element.isObject()) {
            out.append(element);
        }
    }
    return out;
}

QCoro::Task<Result<QList<JsonValue>>> AiRemoteDataSource::getRecurringFailures(int months) {
    QueryParams query;
    query.append({QStringLiteral("months"), QString::number(months)});
    const ApiResult<ApiResponse> answer =
        co_await client_->get(QStringLiteral("/ai/panne-recurrentes"), std::move(query));
    // Data::any accepts every kind, so data that is not a list ends as an empty success. Missing
    // or null data has already failed in extractData.
    const Result<JsonValue> data = DashboardAnswer::extractData(answer, DashboardAnswer::Data::any);
    if (!data) {
        co_return fail(data.error());
    }
    QList<JsonValue> objects = objectsOf(*data);
    co_return objects;
}

QCoro::Task<Result<QList<JsonValue>>> AiRemoteDataSource::getPredictiveAlerts() {
    const ApiResult<ApiResponse> answer =
        co_await client_->get(QStringLiteral("/ai/maintenance-predictive"));
    const Result<JsonValue> data = DashboardAnswer::extractData(answer, DashboardAnswer::Data::any);
    if (!data) {
        co_return fail(data.error());
    }
    QList<JsonValue> objects = objectsOf(*data);
    co_return objects;
}

QCoro::Task<Result<std::optional<JsonValue>>> AiRemoteDataSource::getMttr() {
    // An empty query, as the server expects it.
    const ApiResult<ApiResponse> answer = co_await client_->get(QStringLiteral("/ai/mttr"));
    const Result<JsonValue> data = DashboardAnswer::extractData(answer, DashboardAnswer::Data::any);
    if (!data) {
        co_return fail(data.error());
    }
    // Data of another kind, such as a list, is a success without a record, which callers can tell
    // from the failure above.
    std::optional<JsonValue> record;
    if (data->isObject()) {
        record = *data;
    }
    co_return record;
}
