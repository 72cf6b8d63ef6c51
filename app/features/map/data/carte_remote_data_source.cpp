/*
 * Ties each read of the map to one GET path on the shared client and hands back the client's task
 * as it is. Nothing is awaited, decoded or checked here; CarteRepositoryImpl does that with the
 * answer.
 */
#include "features/map/data/carte_remote_data_source.h"

CarteRemoteDataSource::CarteRemoteDataSource(std::shared_ptr<ApiClient> client)
    : client_(std::move(client)) {}

QCoro::Task<ApiResult<ApiResponse>> CarteRemoteDataSource::getEquipements() {
    return client_->get(QStringLiteral("/carte/equipements"));
}

QCoro::Task<ApiResult<ApiResponse>> CarteRemoteDataSource::getInterventions() {
    return client_->get(QStringLiteral("/carte/interventions"));
}

QCoro::Task<ApiResult<ApiResponse>> CarteRemoteDataSource::getStructures() {
    return client_->get(QStringLiteral("/carte/structures"));
}

QCoro::Task<ApiResult<ApiResponse>> CarteRemoteDataSource::getStats() {
    return client_->get(QStringLiteral("/carte/stats"));
}

// The region list is under /users, not under /carte like the other paths.
QCoro::Task<ApiResult<ApiResponse>> CarteRemoteDataSource::getRegions() {
    return client_->get(QStringLiteral("/users/regions"));
}

QCoro::Task<ApiResult<ApiResponse>> CarteRemoteDataSource::getRegionDetail(int regionId) {
    // Region 7 is asked for as /carte/region/7.
    return client_->get(QStringLiteral("/carte/region/%1").arg(regionId));
}

QCoro::Task<ApiResult<ApiResponse>> CarteRemoteDataSource::getStructureDetail(int structureId) {
    return client_->get(QStringLiteral("/carte/structure/%1").arg(structureId));
}
