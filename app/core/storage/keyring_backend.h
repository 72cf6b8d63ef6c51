#pragma once

#include <QString>

#include <functional>

// What the keyring module (libkorvane_keyring.so, the only binary linking qtkeychain and the
// Secret Service stack under it) does for the secure store: one keyring job per call.
class KeyringBackend {
  public:
    // The module's one entry: KeyringBackend* ().
    static constexpr const char* kFactorySymbol = "korvane_create_keyring_backend";

    enum class Operation { read, write, remove };
    enum class Outcome {
        done,
        entryNotFound,
        noBackend,  // no keyring back end in this build or on this system
        refused,    // locked, denied, unreachable bus, or any other error
    };
    struct Reply {
        Outcome outcome = Outcome::refused;
        QString text;  // what a read found
    };
    using Done = std::function<void(Reply)>;

    virtual ~KeyringBackend() = default;

    // Starts one job on the calling thread; `done` is called there when it finishes. A job cannot
    // be cancelled: one that never finishes never calls, and frees itself if it ever does.
    virtual void start(Operation operation, const QString& service, const QString& key,
                       const QString& value, Done done) = 0;
};
