#include "core/network/http_client.h"

namespace {

// A request whose session ended is not sent, and its answer reaches no stage: nothing is logged
// and no token is renewed for it.
ApiResult<ApiResponse> droppedForEndedSession(ApiRequest request) {
    return tl::make_unexpected(ApiError::sessionEnded(std::move(request)));
}

}  // namespace

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport,
                       std::vector<std::shared_ptr<ApiInterceptor>> interceptors)
    : transport_(std::move(transport)), interceptors_(std::move(interceptors)) {}

QCoro::Task<ApiResult<ApiResponse>> HttpClient::send(ApiRequest request) {
    // The stages are held for the whole call, whatever happens to the client meanwhile.
    const std::vector<std::shared_ptr<ApiInterceptor>> stages = interceptors_;
    const std::shared_ptr<HttpTransport> transport = transport_;

    for (const auto& stage : stages) {
        if (request.session.ended()) {
            co_return droppedForEndedSession(std::move(request));
        }
        ApiResult<ApiRequest> staged = co_await stage->onRequest(std::move(request));
        if (!staged) {
            ApiResult<ApiResponse> refused = tl::make_unexpected(std::move(staged.error()));
            co_return co_await settle(std::move(refused));
        }
        request = std::move(*staged);
    }
    if (request.session.ended()) {
        co_return droppedForEndedSession(std::move(request));
    }

    ApiResult<ApiResponse> outcome = co_await transport->transmit(request);
    if (request.session.ended()) {
        ApiResult<ApiResponse> dropped = droppedForEndedSession(std::move(request));
        if (outcome) {
            // Kept for a caller whose write must not be made twice: it was done.
            dropped.error().response = std::move(*outcome);
        }
        co_return dropped;
    }
    if (outcome) {
        for (const auto& stage : stages) {
            ApiResult<ApiResponse> passed =
                co_await stage->onResponse(request, std::move(*outcome));
            outcome = std::move(passed);
            if (!outcome) {
                break;
            }
        }
        if (outcome) {
            co_return outcome;
        }
    }
    co_return co_await settle(std::move(outcome));
}

// Runs the error stages over a failed call. A stage that found the call's session ended on the
// way ends it: the later stages do not see it.
QCoro::Task<ApiResult<ApiResponse>> HttpClient::settle(ApiResult<ApiResponse> outcome) {
    const std::vector<std::shared_ptr<ApiInterceptor>> stages = interceptors_;
    for (const auto& stage : stages) {
        if (outcome || outcome.error().isSessionEnded()) {
            break;
        }
        ApiResult<ApiResponse> handled = co_await stage->onError(std::move(outcome.error()));
        outcome = std::move(handled);
    }
    co_return outcome;
}
