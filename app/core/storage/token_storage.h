#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The signed-in user's access token, refresh token and session record (JSON text), kept in the
// secure store so that a session survives a restart. A failure of the store reaches the caller.
class TokenStorage {
  public:
    virtual ~TokenStorage() = default;

    virtual QCoro::Task<Result<std::optional<QString>>> readAccessToken() = 0;
    virtual QCoro::Task<Result<void>> writeAccessToken(QString token) = 0;
    virtual QCoro::Task<Result<std::optional<QString>>> readRefreshToken() = 0;
    virtual QCoro::Task<Result<void>> writeRefreshToken(QString token) = 0;
    virtual QCoro::Task<Result<std::optional<QString>>> readSession() = 0;
    virtual QCoro::Task<Result<void>> writeSession(QString json) = 0;
    // Removes the three entries.
    virtual QCoro::Task<Result<void>> clear() = 0;
};
