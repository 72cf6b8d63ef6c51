#pragma once

#include "core/modules/on_demand_module.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/keyring_backend.h"
#include "core/storage/secure_store.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Secrets in the system keyring (Secret Service on Linux, Credential Manager on Windows), reached
// through the keyring module, which is loaded off the UI thread by the first operation: starting
// the application maps none of the keyring's libraries.
//
// Without a usable keyring (the module missing, none installed, locked and refused, no D-Bus
// session, or a job that does not finish in time) it logs one WARNING line and keeps this run's
// secrets in memory: the session then simply does not survive a restart. It never writes secrets
// to a plain file. A deletion is always tried in the keyring, and one it refuses is reported (a
// refused deletion may leave a session of an earlier run behind), unless the system has no
// keyring back end at all; without the module, a deletion answers the module's failure.
class KeychainSecureStore final : public SecureStore {
  public:
    static constexpr const char* kModuleFile = "libkorvane_keyring.so";

    // The time-out leaves room for the desktop's unlock prompt; a keyring that is simply absent
    // fails at once.
    explicit KeychainSecureStore(QString service = QStringLiteral("korvane"),
                                 std::chrono::milliseconds jobTimeout = std::chrono::seconds(10),
                                 OnDemandModule module = OnDemandModule(kModuleFile));
    ~KeychainSecureStore() override;

    QCoro::Task<Result<std::optional<QString>>> read(QString key) override;
    QCoro::Task<Result<void>> write(QString key, QString value) override;
    QCoro::Task<Result<void>> remove(QString key) override;

    // False once the keyring has failed: the rest of the run uses memory only.
    bool usesKeyring() const { return usesKeyring_; }

  private:
    // The module's back end, loaded by the first call; none when the module could not be loaded
    // (moduleFailure_ says why).
    QCoro::Task<KeyringBackend*> backend();
    // The job's reply once it finished, nothing when it did not finish in time.
    QCoro::Task<std::optional<KeyringBackend::Reply>> run(KeyringBackend* backend,
                                                          KeyringBackend::Operation operation,
                                                          QString key, QString value = {});
    void fallBackToMemory();

    QString service_;
    std::chrono::milliseconds jobTimeout_;
    OnDemandModule module_;
    std::unique_ptr<KeyringBackend> backend_;
    std::optional<Failure> moduleFailure_;
    bool usesKeyring_ = true;
    InMemorySecureStore memory_;
};
