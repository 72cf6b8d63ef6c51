/*
 * Stores the reply before signalling, so listeners can read it immediately.
 */
#include "core/storage/keyring_call.h"

void KeyringCall::finish(KeyringBackend::Reply reply) {
    reply_ = std::move(reply);
    emit finished();
}
