#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>

// What the server answered: the status, the body decoded as JSON when it is JSON (undefined
// otherwise), the raw bytes, and the headers.
struct ApiResponse {
    int statusCode = 0;
    QJsonValue body;
    QByteArray rawBody;
    QList<QPair<QByteArray, QByteArray>> headers;
};
