#pragma once

#include "core/errors/result.h"
#include "core/json/json_value.h"
#include "core/network/api_error.h"

#include <QList>

// How the map reads the server's envelopes. Only "success" given as the boolean true with a
// "data" counts as an answer; otherwise the failure carries the body's "message", or
// "Erreur de récupération des données". Every failure's message is the text the map shows for
// it (in French only).
class CarteAnswers {
  public:
    // The "data" object of a call's outcome.
    static Result<JsonValue> data(const ApiResult<ApiResponse>& outcome);
    // The list of a call's outcome: "data" itself when it is a list, or the "data" list inside a
    // paged "data" object (an object without one gives no elements).
    static Result<QList<JsonValue>> list(const ApiResult<ApiResponse>& outcome);
    // The client's error as the map words it: the body's message of an error status first.
    static Failure failureOf(const ApiError& error);
};
