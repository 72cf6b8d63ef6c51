#pragma once

#include "core/network/api_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>

#include <memory>
#include <optional>

// The /services calls, through the shared client. Every call answers the raw response, or the
// bytes of a download, or the client's error; the repository reads them.
class ServiceRemoteDataSource {
  public:
    explicit ServiceRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // "page", "per_page", then "search" when not empty and "actif" ("1" or "0") when given.
    static QueryParams listQuery(int page, int perPage, const std::optional<QString>& search,
                                 std::optional<bool> actif);
    // "format", then "search" when not empty and "actif" when given.
    static QueryParams exportQuery(const QString& format, const std::optional<QString>& search,
                                   std::optional<bool> actif);

    QCoro::Task<ApiResult<ApiResponse>> getServices(int page, int perPage,
                                                    std::optional<QString> search,
                                                    std::optional<bool> actif);
    QCoro::Task<ApiResult<ApiResponse>> getStats();
    QCoro::Task<ApiResult<ApiResponse>> createService(QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> updateService(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> deleteService(int id);
    // One file part "fichier" with the bytes under the given name.
    QCoro::Task<ApiResult<ApiResponse>> importServices(QByteArray bytes, QString fileName);
    QCoro::Task<ApiResult<QByteArray>> downloadTemplate();
    QCoro::Task<ApiResult<QByteArray>> downloadExport(QString format, std::optional<QString> search,
                                                      std::optional<bool> actif);

  private:
    std::shared_ptr<ApiClient> client_;
};
