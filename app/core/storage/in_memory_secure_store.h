#pragma once

#include "core/storage/secure_store.h"

#include <QHash>

// Secrets kept for this run only: tests, and the place a session lives when the system has no
// keyring (never a plain file).
class InMemorySecureStore : public SecureStore {
  public:
    QCoro::Task<Result<std::optional<QString>>> read(QString key) override;
    QCoro::Task<Result<void>> write(QString key, QString value) override;
    QCoro::Task<Result<void>> remove(QString key) override;

    // Synchronous access for set-up and checks.
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value) { values_.insert(key, value); }
    // A store that refuses: every operation fails while set, as a keyring that times out does.
    void setFailing(bool failing) { failing_ = failing; }
    // Only the next `count` removals fail (a keyring that refuses once and then recovers).
    void failNextRemovals(int count) { removalFailures_ = count; }

  private:
    QHash<QString, QString> values_;
    bool failing_ = false;
    int removalFailures_ = 0;
};
