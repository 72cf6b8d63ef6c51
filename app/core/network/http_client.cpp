#include "core/network/http_client.h"

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport,
                       std::vector<std::shared_ptr<ApiInterceptor>> interceptors)
    : transport_(std::move(transport)), interceptors_(std::move(interceptors)) {}

QCoro::Task<ApiResult<ApiResponse>> HttpClient::send(ApiRequest request) {
    // The stages are held for the whole call, whatever happens to the client meanwhile.
    const std::vector<std::shared_ptr<ApiInterceptor>> stages = interceptors_;
    const std::shared_ptr<HttpTransport> transport = transport_;

    for (const auto& stage : stages) {
        ApiResult<ApiRequest> staged = co_await stage->onRequest(std::move(request));
        if (!staged) {
            ApiResult<ApiResponse> refused = tl::make_unexpected(std::move(staged.error()));
            co_return co_await settle(std::move(refused));
        }
        request = std::move(*staged);
    }

    ApiResult<ApiResponse> outcome = co_await transport->transmit(request);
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

// Runs the error stages over a failed call.
QCoro::Task<ApiResult<ApiResponse>> HttpClient::settle(ApiResult<ApiResponse> outcome) {
    const std::vector<std::shared_ptr<ApiInterceptor>> stages = interceptors_;
    for (const auto& stage : stages) {
        if (outcome) {
            break;
        }
        ApiResult<ApiResponse> handled = co_await stage->onError(std::move(outcome.error()));
        outcome = std::move(handled);
    }
    co_return outcome;
}
