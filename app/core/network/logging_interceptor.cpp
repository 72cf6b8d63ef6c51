/*
 * Writes one log line for a request, its response or its error, then hands the same object back,
 * so logging changes nothing in the exchange. The three hooks share describe(), which gives the
 * lines of one call the same method and path.
 */
#include "core/network/logging_interceptor.h"

#include "core/logging/app_logger.h"
#include "core/network/api_paths.h"

namespace {
const QString kLogTag = QStringLiteral("API");
}

LoggingInterceptor::LoggingInterceptor(AppLogger& logger) : logger_(logger) {}

QString LoggingInterceptor::describe(const ApiRequest& request) {
    return QString::fromLatin1(request.method) + QLatin1Char(' ') + displayApiPath(request.path);
}

QCoro::Task<ApiResult<ApiRequest>> LoggingInterceptor::onRequest(ApiRequest request) {
    logger_.info(QStringLiteral("→ ") + describe(request), kLogTag);
    co_return request;
}

QCoro::Task<ApiResult<ApiResponse>> LoggingInterceptor::onResponse(ApiRequest request,
                                                                   ApiResponse response) {
    logger_.info(QStringLiteral("← %1 → %2").arg(describe(request)).arg(response.statusCode),
                 kLogTag);
    co_return response;
}

QCoro::Task<ApiResult<ApiResponse>> LoggingInterceptor::onError(ApiError error) {
    // A missing response and a status of 0 both print ERROR; a 404 prints 404.
    const QString outcome = error.response && error.response->statusCode > 0
                                ? QString::number(error.response->statusCode)
                                : QStringLiteral("ERROR");
    logger_.error(QStringLiteral("✕ %1 → %2").arg(describe(error.request), outcome), kLogTag,
                  error.toString());
    // Moved only here, since the log call above still reads the request and the text from error.
    co_return tl::make_unexpected(std::move(error));
}
