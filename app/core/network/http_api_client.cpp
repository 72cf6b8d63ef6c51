/*
 * Ties a request to the current session when there is a gate and the request asks for it, then
 * hands it to the shared client. A session already over is answered here with sessionEnded, and
 * the client is not called.
 */
#include "core/network/http_api_client.h"

#include "core/network/http_client.h"
#include "core/network/session_gate.h"

HttpApiClient::HttpApiClient(std::shared_ptr<HttpClient> client,
                             std::shared_ptr<const SessionGate> gate)
    : client_(std::move(client)), gate_(std::move(gate)) {}

QCoro::Task<ApiResult<ApiResponse>> HttpApiClient::send(ApiRequest request) {
    // Held here: the task may outlive the object that started it.
    const std::shared_ptr<HttpClient> client = client_;
    if (gate_ && request.boundToSession) {
        request.session = SessionGate::bond(gate_);
        if (request.session.ended()) {
            co_return tl::make_unexpected(ApiError::sessionEnded(std::move(request)));
        }
    }
    co_return co_await client->send(std::move(request));
}
