/*
 * Asks the server for the active call, keeping the client alive meanwhile.
 */
#include "features/messagerie/data/appel_remote_data_source.h"

QCoro::Task<ApiResult<ApiResponse>> AppelRemoteDataSource::getActiveCall() {
    auto client = client_;
    co_return co_await client->get(QStringLiteral("/appels/actif"));
}
