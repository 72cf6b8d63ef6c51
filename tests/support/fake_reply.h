#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>

// What the fake server answers to one request.
struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QList<QPair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds delay{0};
    bool never = false;  // keep the connection open and never answer

    // {"success": true, "data": data}, plus "pagination" when given.
    static FakeReply envelope(const QJsonValue& data, int status = 200);
    static FakeReply page(const QJsonValue& data, int total, int page, int perPage);
    // {"success": false, "message": message}, plus "errors" when given.
    static FakeReply failure(int status, const QString& message, const QJsonObject& errors = {});
    static FakeReply json(int status, const QJsonValue& body);
    static FakeReply raw(int status, QByteArray bytes, QByteArray contentType);
    // A status with no body at all.
    static FakeReply empty(int status = 204);
    static FakeReply neverAnswer();

    FakeReply after(std::chrono::milliseconds wait) const {
        FakeReply copy = *this;
        copy.delay = wait;
        return copy;
    }
    FakeReply withHeader(QByteArray name, QByteArray value) const {
        FakeReply copy = *this;
        copy.headers.append({std::move(name), std::move(value)});
        return copy;
    }
};
