/*
 * Sends the maintenance requests through the shared ApiClient and hands back what the client
 * answered, without looking into the body. The call methods are coroutines of one form: take a
 * share of the client, build the path, query or body, await the request, return the answer. They
 * keep no state between calls, so they can be used in any order.
 */
#include "features/maintenances/data/maintenance_remote_data_source.h"

#include "features/maintenances/domain/maintenance_repository.h"

// path(12) gives "/maintenances/12". The repository also uses it as the endpoint of queued writes,
// so a write replayed later names the same address as a direct one.
QString MaintenanceRemoteDataSource::path(int id) {
    return QStringLiteral("/maintenances/") + QString::number(id);
}

QueryParams MaintenanceRemoteDataSource::listQuery(int page, const std::optional<QString>& statut,
                                                   const std::optional<QString>& priorite,
                                                   const std::optional<QString>& search) {
    // The page size comes from the domain constant and not from the caller. Page 2 with the status
    // "recu" gives page=2, per_page=8, statut=recu.
    QueryParams params{
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("per_page"), QString::number(MaintenanceRepository::kPageSize)}};
    if (statut) {
        params.append({QStringLiteral("statut"), *statut});
    }
    if (priorite) {
        params.append({QStringLiteral("priorite"), *priorite});
    }
    if (search) {
        params.append({QStringLiteral("search"), *search});
    }
    return params;
}

QCoro::Task<ApiResult<ApiResponse>> MaintenanceRemoteDataSource::getMaintenances(
    int page, std::optional<QString> statut, std::optional<QString> priorite,
    std::optional<QString> search) {
    // A QCoro task runs at once up to its first suspension, so this copy is made while the object
    // still exists. From then on the coroutine holds its own share of the client and does not
    // touch client_ again, so the request can finish even if this data source is destroyed
    // meanwhile. The other calls do the same.
    const std::shared_ptr<ApiClient> client = client_;
    QueryParams params = listQuery(page, statut, priorite, search);
    ApiResult<ApiResponse> answer =
        co_await client->get(QStringLiteral("/maintenances"), std::move(params));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> MaintenanceRemoteDataSource::getMaintenanceById(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->get(path(id));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> MaintenanceRemoteDataSource::createMaintenance(
    QJsonObject data) {
    const std::shared_ptr<ApiClient> client = client_;
    // The object was taken by value and is moved into the body, so data must not be used after
    // this.
    ApiBody body = QJsonValue(std::move(data));
    ApiResult<ApiResponse> answer =
        co_await client->post(QStringLiteral("/maintenances"), std::move(body));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> MaintenanceRemoteDataSource::updateMaintenance(
    int id, QJsonObject data) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiBody body = QJsonValue(std::move(data));
    ApiResult<ApiResponse> answer = co_await client->put(path(id), std::move(body));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> MaintenanceRemoteDataSource::deleteMaintenance(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->del(path(id));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> MaintenanceRemoteDataSource::generateReceipt(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    // The receipt has one address and two verbs: this POST, without a body, asks the server to
    // generate it, and the GET in downloadReceipt fetches its bytes.
    ApiResult<ApiResponse> answer = co_await client->post(path(id) + QStringLiteral("/receipt"));
    co_return answer;
}

QCoro::Task<ApiResult<QByteArray>> MaintenanceRemoteDataSource::downloadReceipt(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<QByteArray> answer = co_await client->getBytes(path(id) + QStringLiteral("/receipt"));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> MaintenanceRemoteDataSource::getTechniciansForStructure(
    int structureId) {
    const std::shared_ptr<ApiClient> client = client_;
    // The structure travels as a query parameter, since this address lies outside /maintenances.
    QueryParams params{{QStringLiteral("structure_id"), QString::number(structureId)}};
    ApiResult<ApiResponse> answer =
        co_await client->get(QStringLiteral("/users/technicians"), std::move(params));
    co_return answer;
}
