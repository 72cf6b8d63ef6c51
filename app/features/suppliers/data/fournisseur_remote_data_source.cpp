/*
 * Maps the four supplier operations to HTTP calls on the shared client. Each method hands back the
 * client's own task without awaiting it, so answers and errors reach the caller untouched.
 */
#include "features/suppliers/data/fournisseur_remote_data_source.h"

QueryParams FournisseurRemoteDataSource::listQuery(const std::optional<QString>& search) {
    QueryParams params;
    // No search and an empty search give the same query, just actif=all; a search for "bureau"
    // gives search=bureau, then actif=all.
    if (search && !search->isEmpty()) {
        params.append({QStringLiteral("search"), *search});
    }
    params.append({QStringLiteral("actif"), QStringLiteral("all")});
    return params;
}

QCoro::Task<ApiResult<ApiResponse>> FournisseurRemoteDataSource::getFournisseurs(
    std::optional<QString> search) {
    return client_->get(QStringLiteral("/fournisseurs"), listQuery(search));
}

QCoro::Task<ApiResult<ApiResponse>> FournisseurRemoteDataSource::createFournisseur(
    QJsonObject data) {
    return client_->post(QStringLiteral("/fournisseurs"), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> FournisseurRemoteDataSource::updateFournisseur(
    int id, QJsonObject data) {
    return client_->put(path(id), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> FournisseurRemoteDataSource::deleteFournisseur(int id) {
    return client_->del(path(id));
}
