/*
 * Answers each request with a fresh copy of the stored outcome, so it can be asked again.
 */
#include "fuzz/scripted_api_client.h"

QCoro::Task<ApiResult<ApiResponse>> ScriptedApiClient::send(ApiRequest request) {
    (void)request;
    ApiResult<ApiResponse> outcome = outcome_;
    co_return outcome;
}
