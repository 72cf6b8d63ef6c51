#include "core/network/http_api_client.h"

#include "core/network/http_client.h"

HttpApiClient::HttpApiClient(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {}

QCoro::Task<ApiResult<ApiResponse>> HttpApiClient::send(ApiRequest request) {
    return client_->send(std::move(request));
}
