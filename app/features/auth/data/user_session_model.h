#pragma once

#include "core/errors/result.h"
#include "features/auth/domain/user_session.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

// UserSession from and to JSON: the server's sign-in answers (user under "user", tokens beside
// it) and the flat record kept in the secure store.
class UserSessionModel {
  public:
    // Fails when the object does not fit: no usable "id", or a text field holding another type.
    static Result<UserSession> fromJson(const QJsonObject& json);
    // The flat record; absent values are null, flags booleans, permissions a list of texts.
    static QJsonObject toJson(const UserSession& session);
    // The same record as compact JSON text with its keys in the stored order ("id", "email", …).
    static QByteArray toJsonText(const UserSession& session);

    // A loose flag: a boolean, an integer other than 0, or the text "1" or "true" in any case.
    static bool toBool(const QJsonValue& value);

  private:
    static QString roleCodeFromId(const QString& roleId);
};
