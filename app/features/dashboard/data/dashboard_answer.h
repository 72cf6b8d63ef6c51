#pragma once

#include "core/errors/result.h"
#include "core/json/json_value.h"
#include "core/network/api_error.h"
#include "core/network/api_response.h"

// The response rule of the dashboard's calls. The body must be an object; its `data` is the
// result when `success` is the boolean true and `data` is there and not null; otherwise the call
// fails with the server's `message`, or "Erreur de récupération des données".
//
// Its failures say what the home screen shows (dashboardFailureText):
//   - an error status whose body carries a `message`: ServerFailure with that text;
//   - the client's errors the screen words itself (connection and answer time-outs, a refused
//     certificate, no connection): that wording as the message;
//   - any other client error: kind network, code unknown, the client's description (for the log);
//   - an answer that is not a dashboard: kind server, code unknown, what was wrong (for the log).
class DashboardAnswer {
  public:
    enum class Data { object, any };

    static Result<JsonValue> extractData(const ApiResult<ApiResponse>& answer, Data wanted);
    static Failure clientError(const ApiError& error);
    static Failure malformed(const QString& what);
};
