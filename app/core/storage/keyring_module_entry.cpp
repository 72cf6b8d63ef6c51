// The keyring module's one entry: KeychainSecureStore resolves it by name after loading the
// module.
#include "core/storage/qt_keychain_backend.h"

extern "C" __attribute__((visibility("default"))) KeyringBackend* korvane_create_keyring_backend() {
    return new QtKeychainBackend();
}
