#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/storage/caching_token_storage.h"
#include "core/storage/keychain_secure_store.h"
#include "core/storage/secure_store.h"
#include "core/storage/secure_token_storage.h"
#include "core/storage/token_storage.h"

// The system keyring; tests override it with an InMemorySecureStore.
inline const Provider<SecureStore> secureStoreProvider{
    "secureStoreProvider", [](ProviderContainer&) {
        return std::make_shared<KeychainSecureStore>();
    }};

// One caching token storage over the secure store, for the process.
inline const Provider<TokenStorage> tokenStorageProvider{
    "tokenStorageProvider", [](ProviderContainer& container) {
        return std::make_shared<CachingTokenStorage>(
            std::make_unique<SecureTokenStorage>(container.read(secureStoreProvider)));
    }};
