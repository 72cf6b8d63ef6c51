#pragma once

#include "core/json/json_value.h"
#include "core/network/api_error.h"
#include "core/network/api_response.h"
#include "features/dashboard/domain/dashboard_error.h"

// The response rule of the dashboard's calls. The body must be an object; its `data` is the
// result when `success` is the boolean true and `data` is there and not null; otherwise the call
// fails with the server's `message`, or "Erreur de récupération des données".
class DashboardAnswer {
  public:
    enum class Data { object, any };

    static DashboardResult<JsonValue> extractData(const ApiResult<ApiResponse>& answer,
                                                  Data wanted);
    // The client's error as the dashboard keeps it.
    static DashboardError clientError(const ApiError& error);
    static DashboardError malformed(const QString& what);
};
