/*
 * Default stages that hand back what they receive, so a subclass overrides only those it needs.
 * onError() wraps its error again to keep the call failed.
 */
#include "core/network/api_interceptor.h"

QCoro::Task<ApiResult<ApiRequest>> ApiInterceptor::onRequest(ApiRequest request) {
    co_return request;
}

QCoro::Task<ApiResult<ApiResponse>> ApiInterceptor::onResponse(ApiRequest /*request*/,
                                                               ApiResponse response) {
    co_return response;
}

QCoro::Task<ApiResult<ApiResponse>> ApiInterceptor::onError(ApiError error) {
    co_return tl::make_unexpected(std::move(error));
}
