#include "core/network/api_client.h"

#include "core/network/api_paths.h"

namespace {

ApiRequest requestOf(const char* method, QString path, ApiBody body = {}) {
    ApiRequest request;
    request.method = QByteArray(method);
    request.path = std::move(path);
    request.body = std::move(body);
    return request;
}

}  // namespace

QCoro::Task<ApiResult<ApiResponse>> ApiClient::get(QString path, QueryParams params) {
    ApiRequest request = requestOf("GET", std::move(path));
    request.params = std::move(params);
    return send(std::move(request));
}

QCoro::Task<ApiResult<ApiResponse>> ApiClient::post(QString path, ApiBody body) {
    return send(requestOf("POST", std::move(path), std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> ApiClient::put(QString path, ApiBody body) {
    return send(requestOf("PUT", std::move(path), std::move(body)));
}

QCoro::Task<ApiResult<ApiResponse>> ApiClient::patch(QString path, QJsonObject data) {
    return send(requestOf("PATCH", std::move(path), QJsonValue(std::move(data))));
}

QCoro::Task<ApiResult<ApiResponse>> ApiClient::del(QString path) {
    return send(requestOf("DELETE", std::move(path)));
}

QCoro::Task<ApiResult<QByteArray>> ApiClient::getBytes(QString path) {
    return download(std::move(path));
}

QCoro::Task<ApiResult<ApiResponse>> ApiClient::upload(QString path, MultipartForm form,
                                                      std::shared_ptr<TransferControl> transfer) {
    ApiRequest request = requestOf("POST", std::move(path), std::move(form));
    request.transfer = std::move(transfer);
    return send(std::move(request));
}

QCoro::Task<ApiResult<QByteArray>> ApiClient::download(QString path, QueryParams params,
                                                       QByteArray accept,
                                                       std::shared_ptr<TransferControl> transfer) {
    ApiRequest request = requestOf("GET", path);
    request.params = std::move(params);
    request.expectBytes = true;
    request.transfer = std::move(transfer);
    if (!accept.isEmpty()) {
        request.setHeader(QByteArrayLiteral("Accept"), accept);
    }
    ApiResult<ApiResponse> answer = co_await send(request);
    if (!answer) {
        co_return tl::make_unexpected(std::move(answer.error()));
    }
    if (answer->rawBody.isEmpty()) {
        ApiError error;
        error.kind = ApiErrorKind::unknown;
        error.request = std::move(request);
        error.response = std::move(*answer);
        error.message = QStringLiteral("Réponse vide pour ") + displayApiPath(path);
        co_return tl::make_unexpected(std::move(error));
    }
    co_return std::move(answer->rawBody);
}
