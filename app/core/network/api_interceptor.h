#pragma once

#include "core/network/api_error.h"
#include "core/network/api_request.h"
#include "core/network/api_response.h"

#include <QCoroTask>

// One stage of the shared client. Each stage passes on what it was given unless it has a reason
// not to; the base class passes everything on unchanged.
class ApiInterceptor {
  public:
    virtual ~ApiInterceptor() = default;

    // Before the request leaves. An error here ends the call (through the error stages).
    virtual QCoro::Task<ApiResult<ApiRequest>> onRequest(ApiRequest request);
    // After an answer with a status in 200..299.
    virtual QCoro::Task<ApiResult<ApiResponse>> onResponse(ApiRequest request,
                                                           ApiResponse response);
    // After any failure. Answering a response resolves the call: the caller receives it and the
    // later error stages are skipped. Answering an error passes that error on.
    virtual QCoro::Task<ApiResult<ApiResponse>> onError(ApiError error);
};
