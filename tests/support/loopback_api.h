#pragma once

#include "core/network/certificate_pinning.h"
#include "core/network/http_transport.h"
#include "core/network/network_providers.h"
#include "core/providers/provider_container.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/token_storage_providers.h"
#include "support/fake_api_server.h"
#include "support/test_certificates.h"

#include <chrono>
#include <memory>

// Reaching the fake server as the application reaches the real one: same client, pinned to the
// test bundle (the server's certificate and its authority give the pins).
inline std::shared_ptr<CertificatePinning> testPinning() {
    const TestCertificates& certificates = TestCertificates::instance();
    return std::make_shared<CertificatePinning>(
        certificates.bundle(),
        QList<QByteArray>{certificates.trusted().sha256,
                          CertificatePinning::sha256Of(certificates.authority())});
}

inline HttpTransportOptions loopbackOptions(
    const FakeApiServer& server, std::chrono::milliseconds connectTimeout = std::chrono::seconds(5),
    std::chrono::milliseconds receiveTimeout = std::chrono::seconds(5)) {
    HttpTransportOptions options;
    options.baseUrl = server.baseUrl();
    options.connectTimeout = connectTimeout;
    options.receiveTimeout = receiveTimeout;
    options.pinning = testPinning();
    return options;
}

// Points a container's shared client at the fake server and keeps its secrets in memory.
inline std::shared_ptr<InMemorySecureStore> useLoopbackServer(ProviderContainer& container,
                                                              const FakeApiServer& server) {
    auto store = std::make_shared<InMemorySecureStore>();
    container.overrideWithValue<SecureStore>(secureStoreProvider, store);
    container.overrideWithValue(httpTransportProvider,
                                std::make_shared<HttpTransport>(loopbackOptions(server)));
    return store;
}
