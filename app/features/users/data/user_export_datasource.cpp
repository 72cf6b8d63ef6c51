/*
 * Downloads the user export through the shared HTTP client, asking for raw bytes instead of a
 * parsed body, and passes on either those bytes or the client's error.
 */
#include "features/users/data/user_export_datasource.h"

#include "core/network/http_client.h"

QCoro::Task<ApiResult<QByteArray>> UserExportDatasource::fetch(QString format) {
    const std::shared_ptr<HttpClient> client = client_;
    ApiRequest request;
    request.method = "GET";
    request.path = QStringLiteral("/users/export");
    request.params = {{QStringLiteral("format"), format}};
    // Whatever is not exactly "pdf", case included, is asked for as CSV, though `format` itself
    // goes into the query unchanged.
    request.setHeader("Accept", format == QLatin1String("pdf")
                                    ? QByteArrayLiteral("application/pdf")
                                    : QByteArrayLiteral("text/csv"));
    request.expectBytes = true;
    ApiResult<ApiResponse> answer = co_await client->send(std::move(request));
    if (!answer) {
        ApiError error = answer.error();
        co_return tl::make_unexpected(std::move(error));
    }
    QByteArray bytes = answer->rawBody;
    co_return bytes;
}
