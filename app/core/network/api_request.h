#pragma once

#include "core/network/multipart_form.h"
#include "core/network/session_gate.h"
#include "core/network/transfer_control.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

// Query parameters in the order the caller gave them.
using QueryParams = QList<QPair<QString, QString>>;

// A request body: none, JSON (an object or a list), or a multipart form. Kept as data, not as a
// device, so that a request can be sent again after a token refresh.
using ApiBody = std::variant<std::monostate, QJsonValue, MultipartForm>;

struct ApiRequest {
    QByteArray method;  // "GET", "POST", "PUT", "PATCH", "DELETE"
    QString path;       // as the caller wrote it: relative ("/equipements") or a full URL
    QueryParams params;
    QList<QPair<QByteArray, QByteArray>> headers;  // set on this request only
    ApiBody body;
    bool expectBytes = false;  // read the answer as raw bytes rather than JSON
    // Progress and cancellation of an upload or a download; none for ordinary calls.
    std::shared_ptr<TransferControl> transfer;
    // The largest answer accepted: a larger one is refused before it is read whole. None: the
    // transport's limit for its kind (JSON, or bytes kept in memory).
    std::optional<qint64> maxAnswerBytes;
    // Where a successful answer's bytes go as they arrive (a download written to disk); answering
    // false stops the transfer. The response's raw body then stays empty.
    std::function<bool(QByteArrayView)> sink;
    // Sent through ApiClient, a request belongs to the session open when it is made (`session`,
    // set by the client), unless it concerns no session at all (the server's health check).
    bool boundToSession = true;
    SessionBond session;

    // Header names compare without case, as in HTTP.
    std::optional<QByteArray> header(QByteArrayView name) const {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }
    // Sets the header, replacing every value it had under any case.
    void setHeader(const QByteArray& name, const QByteArray& value) {
        headers.removeIf(
            [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
        headers.append({name, value});
    }
};
