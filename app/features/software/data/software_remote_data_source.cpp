/*
 * Maps the four catalogue operations to GET, POST, PUT and DELETE on /logiciels, the last two with
 * the id in the path. Each method returns the client's task without awaiting it, so results and
 * errors reach the caller untouched.
 */
#include "features/software/data/software_remote_data_source.h"

QCoro::Task<ApiResult<ApiResponse>> SoftwareRemoteDataSource::getSoftwares() {
    return client_->get(QStringLiteral("/logiciels"));
}

QCoro::Task<ApiResult<ApiResponse>> SoftwareRemoteDataSource::createSoftware(QJsonObject data) {
    return client_->post(QStringLiteral("/logiciels"), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> SoftwareRemoteDataSource::updateSoftware(int id,
                                                                             QJsonObject data) {
    return client_->put(path(id), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> SoftwareRemoteDataSource::deleteSoftware(int id) {
    return client_->del(path(id));
}
