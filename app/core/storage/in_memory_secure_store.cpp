#include "core/storage/in_memory_secure_store.h"

QCoro::Task<Result<std::optional<QString>>> InMemorySecureStore::read(QString key) {
    co_return value(key);
}

QCoro::Task<Result<void>> InMemorySecureStore::write(QString key, QString value) {
    values_.insert(key, value);
    co_return ok();
}

QCoro::Task<Result<void>> InMemorySecureStore::remove(QString key) {
    values_.remove(key);
    co_return ok();
}

std::optional<QString> InMemorySecureStore::value(const QString& key) const {
    const auto it = values_.constFind(key);
    if (it == values_.cend()) {
        return std::nullopt;
    }
    return *it;
}
