#pragma once

#include "support/fake_reply.h"
#include "support/recorded_request.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

// A request as the fake server's transport would record it, for asking FakeApiServer::answer
// directly: "/path?a=1&b=2", an optional JSON body and an optional Bearer token.
inline RecordedRequest kitRequest(const QByteArray& method, const QString& target,
                                  const QJsonValue& json = QJsonValue(QJsonValue::Undefined),
                                  const QString& token = {}) {
    RecordedRequest request;
    request.method = method;
    const qsizetype question = target.indexOf(u'?');
    request.path = question < 0 ? target : target.left(question);
    if (question >= 0) {
        request.query = QUrlQuery(target.mid(question + 1)).queryItems(QUrl::FullyDecoded);
    }
    request.json = json;
    if (!token.isEmpty()) {
        request.headers.append({"Authorization", "Bearer " + token.toUtf8()});
    }
    return request;
}

inline QJsonObject bodyOf(const FakeReply& reply) {
    return QJsonDocument::fromJson(reply.body).object();
}
