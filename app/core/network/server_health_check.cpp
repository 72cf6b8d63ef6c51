#include "core/network/server_health_check.h"

#include "core/network/api_client.h"
#include "core/time/clock.h"

#include <chrono>

namespace {

ApiRequest healthRequest() {
    ApiRequest request;
    request.method = QByteArrayLiteral("GET");
    request.path = QString::fromLatin1(ServerHealthCheck::kPath);
    // Raw bytes: the answer is not parsed, only its status counts.
    request.expectBytes = true;
    // Whether the server answers concerns no session: asked also while signed out.
    request.boundToSession = false;
    return request;
}

}  // namespace

ServerHealthCheck::ServerHealthCheck(std::shared_ptr<ApiClient> client,
                                     std::shared_ptr<const Clock> clock)
    : client_(std::move(client)), clock_(std::move(clock)) {}

QCoro::Task<ServerHealth> ServerHealthCheck::check() {
    // Held here: the task may outlive the object that started it.
    const std::shared_ptr<ApiClient> client = client_;
    const std::shared_ptr<const Clock> clock = clock_;
    const std::chrono::nanoseconds start = clock->monotonic();
    const ApiResult<ApiResponse> answer = co_await client->send(healthRequest());
    const std::chrono::nanoseconds end = clock->monotonic();
    if (!answer) {
        co_return ServerHealth{};
    }
    const qint64 elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
    ServerHealth health;
    health.reachable = true;
    health.elapsedMs = qMax<qint64>(0, elapsed);
    co_return health;
}
