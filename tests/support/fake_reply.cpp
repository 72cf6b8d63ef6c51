/*
 * Builds the replies that routes and queues hand out. The success, page and failure shapes go
 * through json(), which encodes the body compactly, while the others start from a default
 * FakeReply and change only what differs.
 */
#include "support/fake_reply.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// QJsonDocument holds an array or an object, so any other value, such as a number, string or null,
// is sent as "{}".
QByteArray encode(const QJsonValue& value) {
    if (value.isArray()) {
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    }
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

}  // namespace

FakeReply FakeReply::json(int status, const QJsonValue& body) {
    FakeReply reply;
    reply.status = status;
    reply.body = encode(body);
    return reply;
}

FakeReply FakeReply::envelope(const QJsonValue& data, int status) {
    return json(status,
                QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

// The rows go out as given and the numbers are only reported: the caller cuts the page, for
// instance 20 rows with a total of 45.
FakeReply FakeReply::page(const QJsonValue& data, int total, int page, int perPage) {
    return json(200, QJsonObject{{QStringLiteral("success"), true},
                                 {QStringLiteral("data"), data},
                                 {QStringLiteral("pagination"),
                                  QJsonObject{{QStringLiteral("total"), total},
                                              {QStringLiteral("page"), page},
                                              {QStringLiteral("per_page"), perPage}}}});
}

FakeReply FakeReply::failure(int status, const QString& message, const QJsonObject& errors) {
    QJsonObject body{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
    if (!errors.isEmpty()) {
        body.insert(QStringLiteral("errors"), errors);
    }
    return json(status, body);
}

FakeReply FakeReply::raw(int status, QByteArray bytes, QByteArray contentType) {
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(bytes);
    reply.contentType = std::move(contentType);
    return reply;
}

FakeReply FakeReply::empty(int status) {
    FakeReply reply;
    reply.status = status;
    // Removes the JSON type a reply has by default.
    reply.contentType.clear();
    return reply;
}

// The connection checks never before the delay and the writing, so the other fields have no
// effect.
FakeReply FakeReply::neverAnswer() {
    FakeReply reply;
    reply.never = true;
    return reply;
}
