#pragma once

#include "core/errors/failure.h"
#include "core/json/json_value.h"

#include <QString>

#include <optional>

// The pagination block of a list answer. Each value is an integer, also accepted as decimal
// text (JsonValue::integer); none when absent or not a whole number. Each repository decides what a
// missing value means.
struct ApiPagination {
    std::optional<int> total;
    std::optional<int> page;
    std::optional<int> perPage;

    bool operator==(const ApiPagination&) const = default;
};

// The envelope every JSON answer of the API server comes in:
//   {"success": true, "data": …, "message": "…", "errors": {"field": ["…"]}, "pagination": {…}}
// Repositories read it with read() and decide from success, then data and pagination.
struct ApiEnvelope {
    // Only the boolean true counts as success.
    bool success = false;
    // As the server sent it (object, list, or anything else); missing when absent.
    JsonValue data;
    // The server's text, when it gave one as text.
    std::optional<QString> message;
    // Field name to its messages; a single text is read as a list of one.
    FieldErrors errors;
    std::optional<ApiPagination> pagination;

    // None when the body is not a JSON object.
    static std::optional<ApiEnvelope> read(const JsonValue& body);
};
