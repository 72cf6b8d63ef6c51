#pragma once

#include "core/network/api_request.h"
#include "core/network/api_response.h"

#include <QString>

#include <optional>

#include <tl/expected.hpp>

// What went wrong with one call, as data sources and interceptors see it.
enum class ApiErrorKind {
    connectionTimeout,  // no connection within the connect time-out
    sendTimeout,
    receiveTimeout,  // the answer did not arrive within the receive time-out
    badCertificate,  // the server's certificate was refused (neither trusted nor pinned)
    badResponse,     // the server answered with a status outside 200..299
    cancel,
    connectionError,  // refused, unreachable, DNS failure, reset
    unknown,
};

struct ApiError {
    ApiErrorKind kind = ApiErrorKind::unknown;
    ApiRequest request;
    // Present when the server answered (always for badResponse).
    std::optional<ApiResponse> response;
    // A short diagnostic text. It never carries headers, query strings or bodies: it ends up in
    // logs, on the offline page and in "Erreur: …" texts.
    QString message;

    // The request's session ended before it left or before its answer came: nothing was sent, or
    // the answer went to no one. Nothing about it is logged. An answer in 200..299 that came
    // after the end stays in `response`: the call was made.
    static ApiError sessionEnded(ApiRequest request);
    bool isSessionEnded() const { return kind == ApiErrorKind::cancel && request.session.ended(); }

    std::optional<int> statusCode() const {
        return response ? std::optional<int>(response->statusCode) : std::nullopt;
    }
    QString toString() const;
};

template <typename T>
using ApiResult = tl::expected<T, ApiError>;
