#pragma once

#include "core/network/api_client.h"

#include <QCoroTask>
#include <QJsonObject>

#include <memory>
#include <optional>

// The /fournisseurs calls, through the shared client; each answers the raw response or the
// client's error, which the repository reads.
class FournisseurRemoteDataSource {
  public:
    explicit FournisseurRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // "search" when given and not empty, then "actif" "all" so that inactive suppliers come too.
    static QueryParams listQuery(const std::optional<QString>& search);
    static QString path(int id) { return QStringLiteral("/fournisseurs/") + QString::number(id); }

    QCoro::Task<ApiResult<ApiResponse>> getFournisseurs(std::optional<QString> search);
    QCoro::Task<ApiResult<ApiResponse>> createFournisseur(QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> updateFournisseur(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> deleteFournisseur(int id);

  private:
    std::shared_ptr<ApiClient> client_;
};
