#pragma once

#include "core/network/api_client.h"

#include <QCoroTask>
#include <QJsonObject>

#include <memory>

// The /logiciels calls, through the shared client; each answers the raw response or the
// client's error, which the repository reads.
class SoftwareRemoteDataSource {
  public:
    explicit SoftwareRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    static QString path(int id) { return QStringLiteral("/logiciels/") + QString::number(id); }

    QCoro::Task<ApiResult<ApiResponse>> getSoftwares();
    QCoro::Task<ApiResult<ApiResponse>> createSoftware(QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> updateSoftware(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> deleteSoftware(int id);

  private:
    std::shared_ptr<ApiClient> client_;
};
