#pragma once

#include "core/network/api_client.h"
#include "features/equipments/domain/equipment_filters.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>

#include <memory>

// The /equipements calls, through the shared client. Every call answers the raw response (or
// the client's error); the repository reads it.
class EquipmentRemoteDataSource {
  public:
    explicit EquipmentRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // page, per_page 8, then categorie_id, etat and search, each only when set.
    static QueryParams listQuery(const EquipmentFilters& filters, int page);
    // format always; with ids (joined by ",") no filter, otherwise categorie_id and etat when set.
    // The search is never sent: the server's export does not take it.
    static QueryParams exportQuery(const QString& format, const EquipmentFilters& filters,
                                   const QList<int>& ids);

    QCoro::Task<ApiResult<ApiResponse>> getEquipments(EquipmentFilters filters, int page);
    QCoro::Task<ApiResult<ApiResponse>> getEquipmentById(int id);
    QCoro::Task<ApiResult<ApiResponse>> createEquipment(QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> updateEquipment(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> deleteEquipment(int id);
    QCoro::Task<ApiResult<ApiResponse>> getStats();
    QCoro::Task<ApiResult<ApiResponse>> getSuppliers();
    QCoro::Task<ApiResult<ApiResponse>> getCategories();
    // The inventory number the server would give next to an equipment of this service.
    QCoro::Task<ApiResult<ApiResponse>> getNextNumero(int serviceId);
    // `format` "pdf" or "csv"; asked with the matching Accept type.
    QCoro::Task<ApiResult<QByteArray>> exportEquipments(QString format, EquipmentFilters filters,
                                                        QList<int> ids);
    // POST /equipements/import: the file in the form field `fichier`, under the given name.
    QCoro::Task<ApiResult<ApiResponse>> importEquipments(QByteArray bytes, QString fileName);
    QCoro::Task<ApiResult<QByteArray>> downloadTemplate();

  private:
    std::shared_ptr<ApiClient> client_;
};
