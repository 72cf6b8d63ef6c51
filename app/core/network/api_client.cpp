/*
 * Builds requests for the HTTP verbs and for file transfers and passes them to the virtual send(),
 * which a subclass supplies. The verb helpers return the task of send() as it is, while download()
 * and downloadTo() await it because they turn an empty successful answer into an error.
 * downloadTo() also streams the bytes through a sink into a QSaveFile, and commits that file only
 * once send() has succeeded and at least one byte was counted.
 */
#include "core/network/api_client.h"

#include "core/network/api_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

ApiRequest requestOf(const char* method, QString path, ApiBody body = {}) {
    ApiRequest request;
    request.method = QByteArray(method);
    request.path = std::move(path);
    request.body = std::move(body);
    return request;
}

ApiError emptyAnswer(ApiRequest request, const QString& path) {
    ApiError error;
    error.kind = ApiErrorKind::unknown;
    error.request = std::move(request);
    error.message = QStringLiteral("Réponse vide pour ") + displayApiPath(path);
    return error;
}

// The file being written, shared by the request's sink and the call that commits it.
struct DownloadFile {
    QSaveFile file;
    // Counted here because the response's raw body stays empty when a sink is set. It serves both
    // as the test for an empty answer and as the result of downloadTo().
    qint64 written = 0;
};

std::function<bool(QByteArrayView)> sinkInto(std::shared_ptr<DownloadFile> target) {
    // The captured pointer keeps the file alive for as long as any copy of the request holds the
    // sink.
    return [target](QByteArrayView chunk) {
        // A short write counts as a failure: the chunk is not added to the total, and the false
        // answer stops the transfer.
        if (target->file.write(chunk.data(), chunk.size()) != chunk.size()) {
            return false;
        }
        target->written += chunk.size();
        return true;
    };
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
    // The path is copied, not moved, because the message for an empty answer still needs it.
    ApiRequest request = requestOf("GET", path);
    request.params = std::move(params);
    request.expectBytes = true;
    request.transfer = std::move(transfer);
    if (!accept.isEmpty()) {
        request.setHeader(QByteArrayLiteral("Accept"), accept);
    }
    // Sends a copy, so that the request is still there to go into the error below.
    ApiResult<ApiResponse> answer = co_await send(request);
    if (!answer) {
        co_return tl::make_unexpected(std::move(answer.error()));
    }
    if (answer->rawBody.isEmpty()) {
        ApiError error;
        error.kind = ApiErrorKind::unknown;
        error.request = std::move(request);
        // The response goes along with the error, so statusCode() still gives, for example, 204
        // although the kind is unknown.
        error.response = std::move(*answer);
        error.message = QStringLiteral("Réponse vide pour ") + displayApiPath(path);
        co_return tl::make_unexpected(std::move(error));
    }
    co_return std::move(answer->rawBody);
}

QCoro::Task<ApiResult<qint64>> ApiClient::downloadTo(QString path, QString filePath,
                                                     QueryParams params, QByteArray accept,
                                                     std::shared_ptr<TransferControl> transfer) {
    const auto target = std::make_shared<DownloadFile>();
    target->file.setFileName(filePath);
    // The result is not checked here: if the folder could not be made, open() fails and gives the
    // error.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    ApiRequest request = requestOf("GET", path);
    // Opened before anything is sent, so a place that cannot be written costs no network call.
    // QSaveFile writes to a temporary file, and whatever is at filePath stays untouched until
    // commit().
    if (!target->file.open(QIODevice::WriteOnly)) {
        ApiError error;
        error.kind = ApiErrorKind::unknown;
        error.request = std::move(request);
        error.message = QStringLiteral("Écriture du fichier impossible");
        co_return tl::make_unexpected(std::move(error));
    }
    request.params = std::move(params);
    request.expectBytes = true;
    request.transfer = std::move(transfer);
    request.sink = sinkInto(target);
    if (!accept.isEmpty()) {
        request.setHeader(QByteArrayLiteral("Accept"), accept);
    }
    ApiResult<ApiResponse> answer = co_await send(request);
    if (!answer) {
        // Drops what was received so far; an earlier file at filePath is kept.
        target->file.cancelWriting();
        co_return tl::make_unexpected(std::move(answer.error()));
    }
    // Tested before commit(), which would otherwise replace an existing file with an empty one.
    if (target->written == 0) {
        target->file.cancelWriting();
        ApiError error = emptyAnswer(std::move(request), path);
        error.response = std::move(*answer);
        co_return tl::make_unexpected(std::move(error));
    }
    // The rename onto filePath happens here, and an earlier write error also makes it fail, so
    // success is known only after this call.
    if (!target->file.commit()) {
        ApiError error;
        error.kind = ApiErrorKind::unknown;
        error.request = std::move(request);
        error.message = QStringLiteral("Écriture du fichier impossible");
        co_return tl::make_unexpected(std::move(error));
    }
    const qint64 written = target->written;
    co_return written;
}
