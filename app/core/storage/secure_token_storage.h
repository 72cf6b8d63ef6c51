#pragma once

#include "core/storage/secure_store.h"
#include "core/storage/token_storage.h"

#include <memory>

// TokenStorage straight over the secure store: each operation is one store operation on the
// entries "auth_token", "auth_refresh_token" and "auth_user_session".
class SecureTokenStorage final : public TokenStorage {
  public:
    static const QString accessTokenKey;
    static const QString refreshTokenKey;
    static const QString sessionKey;

    explicit SecureTokenStorage(std::shared_ptr<SecureStore> store);

    QCoro::Task<Result<std::optional<QString>>> readAccessToken() override;
    QCoro::Task<Result<void>> writeAccessToken(QString token) override;
    QCoro::Task<Result<std::optional<QString>>> readRefreshToken() override;
    QCoro::Task<Result<void>> writeRefreshToken(QString token) override;
    QCoro::Task<Result<std::optional<QString>>> readSession() override;
    QCoro::Task<Result<void>> writeSession(QString json) override;
    // Deletes the three entries in that order, each after the previous one completed; stops at
    // the first failure.
    QCoro::Task<Result<void>> clear() override;

  private:
    std::shared_ptr<SecureStore> store_;
};
