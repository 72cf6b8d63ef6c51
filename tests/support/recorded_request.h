#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// One part of a multipart/form-data body, as the fake server received it.
struct RecordedPart {
    QString name;
    QString fileName;  // empty for a plain field
    QByteArray contentType;
    QByteArray bytes;

    QString text() const { return QString::fromUtf8(bytes); }
};

// One request as the fake server received it.
struct RecordedRequest {
    QByteArray method;
    QString path;                                  // without the query string
    QList<QPair<QString, QString>> query;          // decoded, in the order sent
    QList<QPair<QByteArray, QByteArray>> headers;  // in the order sent, names as sent
    QByteArray body;
    QJsonValue json = QJsonValue(QJsonValue::Undefined);  // the body when it is JSON
    QList<RecordedPart> parts;                            // the body when it is a multipart form
    QList<QPair<QString, QString>> params;  // what the answering route's ":name" segments captured

    std::optional<QByteArray> header(QByteArrayView name) const {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }
    std::optional<QString> queryValue(const QString& name) const {
        for (const auto& [key, value] : query) {
            if (key == name) {
                return value;
            }
        }
        return std::nullopt;
    }
    // A captured route parameter ("id" for "/equipements/:id"); empty when there is none.
    QString param(const QString& name) const {
        for (const auto& [key, value] : params) {
            if (key == name) {
                return value;
            }
        }
        return {};
    }
    std::optional<RecordedPart> part(const QString& name) const {
        for (const RecordedPart& p : parts) {
            if (p.name == name) {
                return p;
            }
        }
        return std::nullopt;
    }
};
