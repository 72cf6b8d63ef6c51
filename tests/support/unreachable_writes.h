#pragma once

#include "core/network/api_client.h"
#include "core/network/network_providers.h"
#include "core/providers/provider_container.h"

#include <memory>

// The API as a device that lost its network sees it, for writes only: once `cut()`, every write
// (anything but GET) fails as unreachable before it leaves, while reads still reach the server.
// With connectivity offline, a repository then keeps the write in the offline queue, as it would
// for real.
class UnreachableWritesClient final : public ApiClient {
  public:
    explicit UnreachableWritesClient(std::shared_ptr<ApiClient> inner) : inner_(std::move(inner)) {}

    void cut() { cut_ = true; }

    QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) override {
        if (!cut_ || request.method == "GET") {
            ApiResult<ApiResponse> answer = co_await inner_->send(std::move(request));
            co_return answer;
        }
        ApiError error;
        error.kind = ApiErrorKind::connectionError;
        error.message = QStringLiteral("Connection refused");
        error.request = std::move(request);
        co_return tl::unexpected(std::move(error));
    }

  private:
    std::shared_ptr<ApiClient> inner_;
    bool cut_ = false;
};

// The container's client wrapped so that its writes can be cut; before the client's first read.
inline std::shared_ptr<UnreachableWritesClient> useCuttableWrites(ProviderContainer& container) {
    auto client = std::make_shared<UnreachableWritesClient>(std::make_shared<HttpApiClient>(
        container.read(httpClientProvider), container.read(sessionGateProvider)));
    container.overrideWithValue<ApiClient>(apiClientProvider, client);
    return client;
}
