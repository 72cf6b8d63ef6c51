#pragma once

#include "core/network/api_client.h"

#include <QCoroTask>
#include <QJsonObject>

#include <memory>
#include <optional>

// The /maintenances calls and the technicians of a structure. Answers each raw response (or the
// receipt's bytes) or the client's error, unchanged: reading them is the repository's work.
class MaintenanceRemoteDataSource {
  public:
    explicit MaintenanceRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // In the server's order: page, per_page (always 8), then statut, priorite and search, each
    // only when given (an empty text is sent as it is).
    static QueryParams listQuery(int page, const std::optional<QString>& statut,
                                 const std::optional<QString>& priorite,
                                 const std::optional<QString>& search);

    QCoro::Task<ApiResult<ApiResponse>> getMaintenances(int page, std::optional<QString> statut,
                                                        std::optional<QString> priorite,
                                                        std::optional<QString> search);
    QCoro::Task<ApiResult<ApiResponse>> getMaintenanceById(int id);
    QCoro::Task<ApiResult<ApiResponse>> createMaintenance(QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> updateMaintenance(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> deleteMaintenance(int id);
    QCoro::Task<ApiResult<ApiResponse>> generateReceipt(int id);
    // The receipt's PDF; an empty body is the client's error.
    QCoro::Task<ApiResult<QByteArray>> downloadReceipt(int id);
    QCoro::Task<ApiResult<ApiResponse>> getTechniciansForStructure(int structureId);

    static QString path(int id);

  private:
    std::shared_ptr<ApiClient> client_;
};
