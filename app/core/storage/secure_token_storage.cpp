/*
 * Maps each token operation to one read or write under a fixed key of the secure store and hands
 * back the store's own task, so its result arrives unchanged. clear is the one coroutine here,
 * since it has three removals to combine into one result.
 */
#include "core/storage/secure_token_storage.h"

#include <QStringList>

const QString SecureTokenStorage::accessTokenKey = QStringLiteral("auth_token");
const QString SecureTokenStorage::refreshTokenKey = QStringLiteral("auth_refresh_token");
const QString SecureTokenStorage::sessionKey = QStringLiteral("auth_user_session");

SecureTokenStorage::SecureTokenStorage(std::shared_ptr<SecureStore> store)
    : store_(std::move(store)) {}

QCoro::Task<Result<std::optional<QString>>> SecureTokenStorage::readAccessToken() {
    return store_->read(accessTokenKey);
}

QCoro::Task<Result<void>> SecureTokenStorage::writeAccessToken(QString token) {
    return store_->write(accessTokenKey, std::move(token));
}

QCoro::Task<Result<std::optional<QString>>> SecureTokenStorage::readRefreshToken() {
    return store_->read(refreshTokenKey);
}

QCoro::Task<Result<void>> SecureTokenStorage::writeRefreshToken(QString token) {
    return store_->write(refreshTokenKey, std::move(token));
}

QCoro::Task<Result<std::optional<QString>>> SecureTokenStorage::readSession() {
    return store_->read(sessionKey);
}

QCoro::Task<Result<void>> SecureTokenStorage::writeSession(QString json) {
    return store_->write(sessionKey, std::move(json));
}

QCoro::Task<Result<void>> SecureTokenStorage::clear() {
    // The coroutine holds its own reference to the store: this object may be destroyed while a
    // removal is suspended, and its members are gone then.
    const std::shared_ptr<SecureStore> store = store_;
    const QStringList keys = {accessTokenKey, refreshTokenKey, sessionKey};
    // Every key is tried, also after one is refused: as little as possible is left behind.
    Result<void> outcome = ok();
    for (const QString& key : keys) {
        Result<void> removed = co_await store->remove(key);
        // The first failure is the one returned: if the second and third keys are refused, the
        // caller gets the second's.
        if (!removed && outcome) {
            outcome = removed;
        }
    }
    co_return outcome;
}
