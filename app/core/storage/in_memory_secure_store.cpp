/*
 * Implements the secure store interface over a hash, with switches that make its operations fail
 * on demand. An absent key reads as a successful empty result, not as a failure.
 */
#include "core/storage/in_memory_secure_store.h"

#include <algorithm>

namespace {

Failure refused() {
    return ServerFailure(QStringLiteral("Trousseau indisponible"));
}

}  // namespace

QCoro::Task<Result<std::optional<QString>>> InMemorySecureStore::read(QString key) {
    if (failing_) {
        co_return fail(refused());
    }
    co_return value(key);
}

QCoro::Task<Result<void>> InMemorySecureStore::write(QString key, QString value) {
    if (failing_) {
        co_return fail(refused());
    }
    values_.insert(key, value);
    co_return ok();
}

QCoro::Task<Result<void>> InMemorySecureStore::remove(QString key) {
    if (failing_ || removalFailures_ > 0) {
        // With a count of 2, two removals fail and the third succeeds; max keeps the count from
        // going below zero when only failing_ is set.
        removalFailures_ = std::max(0, removalFailures_ - 1);
        co_return fail(refused());
    }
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
