#pragma once

#include "core/storage/in_memory_secure_store.h"
#include "core/storage/secure_store.h"

#include <QString>

#include <chrono>
#include <optional>

namespace QKeychain {
class Job;
}

// Secrets in the system keyring (Secret Service on Linux, Credential Manager on Windows).
//
// Without a usable keyring (none installed, locked and refused, no D-Bus session, or a job that
// does not finish in time) it logs one WARNING line and keeps this run's secrets in memory: the
// session then simply does not survive a restart. It never writes secrets to a plain file. A
// deletion is always tried in the keyring, and one it refuses is reported (a refused deletion may
// leave a session of an earlier run behind), unless the system has no keyring back end at all.
class KeychainSecureStore final : public SecureStore {
  public:
    // The time-out leaves room for the desktop's unlock prompt; a keyring that is simply absent
    // fails at once.
    explicit KeychainSecureStore(QString service = QStringLiteral("korvane"),
                                 std::chrono::milliseconds jobTimeout = std::chrono::seconds(10));

    QCoro::Task<Result<std::optional<QString>>> read(QString key) override;
    QCoro::Task<Result<void>> write(QString key, QString value) override;
    QCoro::Task<Result<void>> remove(QString key) override;

    // False once the keyring has failed: the rest of the run uses memory only.
    bool usesKeyring() const { return usesKeyring_; }

  private:
    // The job's error once it finished, nothing when it did not finish in time.
    QCoro::Task<std::optional<int>> run(QKeychain::Job* job);
    void fallBackToMemory();

    QString service_;
    std::chrono::milliseconds jobTimeout_;
    bool usesKeyring_ = true;
    InMemorySecureStore memory_;
};
