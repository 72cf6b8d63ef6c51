#pragma once

#include "core/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

// What the server answered: the status, the body parsed when it is a JSON object or list (missing
// otherwise: not JSON, unreadable, or read as bytes), the raw bytes, and the headers.
struct ApiResponse {
    int statusCode = 0;
    JsonValue body;
    QByteArray rawBody;
    QList<QPair<QByteArray, QByteArray>> headers;

    // Header names compare without case, as in HTTP.
    std::optional<QByteArray> header(QByteArrayView name) const {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }
};
