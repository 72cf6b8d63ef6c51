#pragma once

#include <QString>

#include <optional>

#include <tl/expected.hpp>

// Why the dashboard, a region's detail or an analysis could not be read. The dashboard's screens
// word each case themselves, so the reason is kept as it was, not turned into a text here.
struct DashboardError {
    enum class Kind {
        // The client's errors: the call did not get a successful answer.
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,  // an error status
        cancelled,
        connectionError,
        otherTransport,
        // The answer was read and was not a dashboard.
        refused,    // `success` not true, or no `data`: `message` holds the server's text or ours
        malformed,  // not an object where one is required: `message` says what (for the log)
    };

    Kind kind = Kind::otherTransport;
    QString message;
    // A client's error whose answer is an object carrying a non-null `message`: its text form.
    std::optional<QString> serverMessage;
    // The client's own description, for the log only (it never holds request data).
    QString diagnostic;

    bool isClientError() const { return kind <= Kind::otherTransport; }
    bool operator==(const DashboardError&) const = default;
};

template <typename T>
using DashboardResult = tl::expected<T, DashboardError>;
