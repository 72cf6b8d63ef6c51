#pragma once

#include "core/storage/secure_token_storage.h"
#include "core/storage/token_storage.h"

#include <memory>

// TokenStorage that keeps each entry in memory after its first read or write: the keyring, which
// is slow, is read at most once per entry. A write updates the memory first, so a failed write is
// still what later reads of this run answer.
class CachingTokenStorage final : public TokenStorage {
  public:
    explicit CachingTokenStorage(std::unique_ptr<SecureTokenStorage> store);

    QCoro::Task<Result<std::optional<QString>>> readAccessToken() override;
    QCoro::Task<Result<void>> writeAccessToken(QString token) override;
    QCoro::Task<Result<std::optional<QString>>> readRefreshToken() override;
    QCoro::Task<Result<void>> writeRefreshToken(QString token) override;
    QCoro::Task<Result<std::optional<QString>>> readSession() override;
    QCoro::Task<Result<void>> writeSession(QString json) override;
    // Empties the three entries in memory, then deletes them from the store.
    QCoro::Task<Result<void>> clear() override;

  private:
    struct Entry {
        std::optional<QString> value;
        bool loaded = false;
        // Bumped by every write and clear: a store read that was overtaken by one of them must not
        // put an older value back.
        quint64 generation = 0;
    };
    enum class Slot { access, refresh, session };

    Entry& entry(Slot slot);
    QCoro::Task<Result<std::optional<QString>>> read(Slot slot);
    void remember(Slot slot, std::optional<QString> value);

    std::unique_ptr<SecureTokenStorage> store_;
    Entry access_;
    Entry refresh_;
    Entry session_;
};
