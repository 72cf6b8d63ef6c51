#pragma once

#include "core/logging/app_logger.h"
#include "core/network/api_client.h"
#include "core/network/api_config.h"
#include "core/network/auth_interceptor.h"
#include "core/network/certificate_pinning.h"
#include "core/network/http_api_client.h"
#include "core/network/http_client.h"
#include "core/network/http_transport.h"
#include "core/network/logging_interceptor.h"
#include "core/network/session_gate.h"
#include "core/network/token_refresher.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/storage/storage_providers.h"
#include "core/storage/token_storage_providers.h"

// The exchange itself: base URL, default headers, 15 s connect and 45 s receive time-outs and the
// pinned TLS trust, from ApiConfig. Tests override it to reach the loopback server.
inline const Provider<HttpTransport> httpTransportProvider{
    "httpTransportProvider", [](ProviderContainer&) {
        const ApiConfig& config = ApiConfig::current();
        HttpTransportOptions options;
        options.baseUrl = config.baseUrl;
        options.pinning = CertificatePinning::fromConfig(config);
        return std::make_shared<HttpTransport>(std::move(options));
    }};

// Whether the API client's requests still belong to a live session; the sign-in opens it, the
// sign-out ends it.
inline const Provider<SessionGate> sessionGateProvider{"sessionGateProvider",
                                                       [](ProviderContainer&) {
                                                           return std::make_shared<SessionGate>();
                                                       }};

// Token renewal over the same transport without interceptors. A refused renewal ends the session.
inline const Provider<TokenRefresher> tokenRefresherProvider{
    "tokenRefresherProvider", [](ProviderContainer& container) {
        auto refresher = std::make_shared<TokenRefresher>(
            container.read(tokenStorageProvider),
            std::make_shared<HttpClient>(container.read(httpTransportProvider)),
            container.read(preferencesProvider));
        refresher->listenRefusals([gate = container.read(sessionGateProvider)] { gate->end(); });
        return refresher;
    }};

// The shared client: AuthInterceptor, then LoggingInterceptor.
inline const Provider<HttpClient> httpClientProvider{
    "httpClientProvider", [](ProviderContainer& container) {
        std::vector<std::shared_ptr<ApiInterceptor>> interceptors{
            std::make_shared<AuthInterceptor>(container.read(tokenStorageProvider),
                                              container.read(tokenRefresherProvider)),
            std::make_shared<LoggingInterceptor>(AppLogger::instance())};
        return std::make_shared<HttpClient>(container.read(httpTransportProvider),
                                            std::move(interceptors));
    }};

inline const Provider<ApiClient> apiClientProvider{
    "apiClientProvider", [](ProviderContainer& container) {
        return std::make_shared<HttpApiClient>(container.read(httpClientProvider),
                                               container.read(sessionGateProvider));
    }};
