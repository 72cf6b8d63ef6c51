#pragma once

#include "core/network/api_error.h"
#include "core/network/api_request.h"
#include "core/network/api_response.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

// The one client every feature's remote data source talks to. Each operation answers the server's
// raw response (the caller reads the envelope) or the client's error, unchanged.
class ApiClient {
  public:
    virtual ~ApiClient() = default;

    virtual QCoro::Task<ApiResult<ApiResponse>> send(ApiRequest request) = 0;

    QCoro::Task<ApiResult<ApiResponse>> get(QString path, QueryParams params = {});
    QCoro::Task<ApiResult<ApiResponse>> post(QString path, ApiBody body = {});
    QCoro::Task<ApiResult<ApiResponse>> put(QString path, ApiBody body = {});
    QCoro::Task<ApiResult<ApiResponse>> patch(QString path, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> del(QString path);
    // The answer's raw bytes; an empty answer is an error "Réponse vide pour <path>".
    QCoro::Task<ApiResult<QByteArray>> getBytes(QString path);
    // A file: the answer's raw bytes, asked with a query and the type wanted ("Accept"); the path
    // may be a full URL. An empty answer is an error, as for getBytes.
    QCoro::Task<ApiResult<QByteArray>> download(QString path, QueryParams params = {},
                                                QByteArray accept = {},
                                                std::shared_ptr<TransferControl> transfer = {});
    // A file written to `filePath` as it arrives, without holding it in memory; the file appears
    // only once the whole answer is written (nothing is left behind on a failure). Answers the
    // number of bytes written; an empty answer is an error, as for getBytes.
    QCoro::Task<ApiResult<qint64>> downloadTo(QString path, QString filePath,
                                              QueryParams params = {}, QByteArray accept = {},
                                              std::shared_ptr<TransferControl> transfer = {});
    // Sends a multipart form (files and fields) with POST, following the transfer's progress and
    // cancel.
    QCoro::Task<ApiResult<ApiResponse>> upload(QString path, MultipartForm form,
                                               std::shared_ptr<TransferControl> transfer = {});
};
