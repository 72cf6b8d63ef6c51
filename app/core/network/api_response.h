#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>

#include <optional>

// What the server answered: the status, the body decoded as JSON when it is JSON (undefined
// otherwise), the raw bytes, and the headers.
struct ApiResponse {
    int statusCode = 0;
    QJsonValue body;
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
