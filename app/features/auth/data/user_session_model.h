#pragma once

#include "core/errors/result.h"
#include "features/auth/data/auth_answer.h"
#include "features/auth/domain/user_session.h"

#include <QByteArray>
#include <QJsonObject>

// UserSession from and to JSON: the server's sign-in answers (user under "user", tokens beside
// it) and the flat record kept in the secure store.
class UserSessionModel {
  public:
    // Fails when the fields do not fit: no usable "id", or a text field holding another type.
    static Result<UserSession> fromJson(const AuthAnswer& json);
    // The stored record (or any object's JSON text); fails when it is not a JSON object.
    static Result<UserSession> fromJsonText(QByteArrayView text);
    // The flat record; absent values are null, flags booleans, permissions a list of texts.
    static QJsonObject toJson(const UserSession& session);
    // The same record as compact JSON text with its keys in the stored order ("id", "email", …).
    static QByteArray toJsonText(const UserSession& session);

  private:
    static QString roleCodeFromId(const QString& roleId);
};
