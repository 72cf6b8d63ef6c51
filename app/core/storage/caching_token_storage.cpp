/*
 * Answers token reads from memory when it can and passes the rest to the secure store. Reads share
 * one coroutine, which picks the store call by slot and caches a successful answer. Writes and
 * clear() update the cached entries before calling the store, so a read made while the store is
 * still working already sees the new value.
 */
#include "core/storage/caching_token_storage.h"

CachingTokenStorage::CachingTokenStorage(std::unique_ptr<SecureTokenStorage> store)
    : store_(std::move(store)) {}

CachingTokenStorage::Entry& CachingTokenStorage::entry(Slot slot) {
    switch (slot) {
        case Slot::access:
            return access_;
        case Slot::refresh:
            return refresh_;
        case Slot::session:
            break;
    }
    return session_;
}

// An empty optional is remembered too: loaded then means "known to be absent", and later reads
// skip the store.
void CachingTokenStorage::remember(Slot slot, std::optional<QString> value) {
    Entry& e = entry(slot);
    e.value = std::move(value);
    e.loaded = true;
    ++e.generation;
}

QCoro::Task<Result<std::optional<QString>>> CachingTokenStorage::read(Slot slot) {
    // Copies, never `co_return member;`: GCC 12 moves out of such an expression and would
    // empty the cache.
    if (entry(slot).loaded) {
        const std::optional<QString> cached = entry(slot).value;
        co_return cached;
    }
    // Taken before suspending, to detect a write that happens during the store read. If it is 0
    // here and a write raises it to 1 meanwhile, the stored value is dropped below and the written
    // one is returned.
    const quint64 generation = entry(slot).generation;
    Result<std::optional<QString>> stored = std::optional<QString>();
    if (slot == Slot::access) {
        stored = co_await store_->readAccessToken();
    } else if (slot == Slot::refresh) {
        stored = co_await store_->readRefreshToken();
    } else {
        stored = co_await store_->readSession();
    }
    // A failure leaves the entry unloaded, so the next read asks the store again.
    if (!stored) {
        co_return stored;
    }
    Entry& e = entry(slot);
    if (e.generation == generation) {
        e.value = *stored;
        e.loaded = true;
    }
    const std::optional<QString> current = e.value;
    co_return current;
}

QCoro::Task<Result<std::optional<QString>>> CachingTokenStorage::readAccessToken() {
    return read(Slot::access);
}

QCoro::Task<Result<std::optional<QString>>> CachingTokenStorage::readRefreshToken() {
    return read(Slot::refresh);
}

QCoro::Task<Result<std::optional<QString>>> CachingTokenStorage::readSession() {
    return read(Slot::session);
}

QCoro::Task<Result<void>> CachingTokenStorage::writeAccessToken(QString token) {
    // The memory gets a copy here, because the next line moves the token away.
    remember(Slot::access, token);
    return store_->writeAccessToken(std::move(token));
}

QCoro::Task<Result<void>> CachingTokenStorage::writeRefreshToken(QString token) {
    remember(Slot::refresh, token);
    return store_->writeRefreshToken(std::move(token));
}

QCoro::Task<Result<void>> CachingTokenStorage::writeSession(QString json) {
    remember(Slot::session, json);
    return store_->writeSession(std::move(json));
}

QCoro::Task<Result<void>> CachingTokenStorage::clear() {
    remember(Slot::access, std::nullopt);
    remember(Slot::refresh, std::nullopt);
    remember(Slot::session, std::nullopt);
    return store_->clear();
}
