#pragma once

#include "core/storage/keyring_backend.h"

// The keyring through qtkeychain (Secret Service on Linux, Credential Manager on Windows). Built
// into the keyring module only.
class QtKeychainBackend final : public KeyringBackend {
  public:
    void start(Operation operation, const QString& service, const QString& key,
               const QString& value, Done done) override;
};
