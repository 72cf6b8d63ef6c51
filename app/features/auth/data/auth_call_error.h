#pragma once

#include "core/network/api_error.h"

#include <QString>

#include <tl/expected.hpp>

// Why an authentication call gave no usable answer: the HTTP client's own error (an error status,
// also an envelope whose success is not true, a time-out, a refused certificate …), or an answer
// that is not what the call expects (a body that is not a JSON object).
struct AuthCallError {
    enum class Kind { client, unexpected };

    Kind kind = Kind::client;
    ApiError client;  // for Kind::client
    QString detail;   // for Kind::unexpected: a short text for the log, without answer data

    static AuthCallError of(ApiError error) {
        return AuthCallError{Kind::client, std::move(error), {}};
    }
    static AuthCallError unexpectedAnswer(QString detail) {
        return AuthCallError{Kind::unexpected, {}, std::move(detail)};
    }
};

template <typename T>
using AuthCallResult = tl::expected<T, AuthCallError>;
