#include "features/messagerie/data/messagerie_remote_data_source.h"

QCoro::Task<ApiResult<ApiResponse>> MessagerieRemoteDataSource::getNonLu() {
    auto client = client_;
    co_return co_await client->get(QStringLiteral("/messagerie/non-lu"));
}

QCoro::Task<ApiResult<ApiResponse>> MessagerieRemoteDataSource::getConversations(int perPage) {
    auto client = client_;
    const QueryParams params{{QStringLiteral("per_page"), QString::number(perPage)}};
    co_return co_await client->get(QStringLiteral("/messagerie/conversations"), params);
}
