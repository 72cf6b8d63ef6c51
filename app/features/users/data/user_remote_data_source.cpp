/*
 * Turns user operations into HTTP calls under /users and hands back what the client answered,
 * without interpreting it. The coroutines copy the shared client into their frame before
 * suspending, so it stays alive until the answer comes even if this object is destroyed meanwhile.
 * Writes accept either a JSON object or a multipart form, which bodyOf() converts to the client's
 * body type. The list query is built apart from the request, so it can be obtained without sending
 * anything.
 */
#include "features/users/data/user_remote_data_source.h"

#include "features/users/domain/user_repository.h"

namespace {

// Takes the payload by value so that either alternative can be moved into the body instead of
// copied.
ApiBody bodyOf(UserPayload data) {
    if (auto* json = std::get_if<QJsonObject>(&data)) {
        return QJsonValue(std::move(*json));
    }
    // Reached only when the payload is not JSON. If UserPayload gained a third alternative, this
    // get would throw std::bad_variant_access.
    return std::get<MultipartForm>(std::move(data));
}

QString userPath(int id) {
    return QStringLiteral("/users/") + QString::number(id);
}

}  // namespace

QueryParams UserRemoteDataSource::listQuery(std::optional<bool> actif, int page,
                                            const std::optional<QString>& roleCode,
                                            const std::optional<QString>& search) {
    // Page and page size are sent on every list request; filters follow only when given. For page
    // 2, active accounts and the search "du", the query is page=2, per_page, actif=1, search=du.
    QueryParams params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("per_page"), QString::number(UserRepository::kPageSize)}};
    // Tests presence only: a role code that is given but empty is still sent, unlike an empty
    // search.
    if (roleCode) {
        params.append({QStringLiteral("role_code"), *roleCode});
    }
    // This asks whether a filter was given, not whether it is true: false sends actif=0, and only
    // an empty optional lists accounts of both kinds.
    if (actif) {
        params.append(
            {QStringLiteral("actif"), *actif ? QStringLiteral("1") : QStringLiteral("0")});
    }
    if (search && !search->isEmpty()) {
        params.append({QStringLiteral("search"), *search});
    }
    return params;
}

QCoro::Task<ApiResult<ApiResponse>> UserRemoteDataSource::getUsers(std::optional<bool> actif,
                                                                   int page,
                                                                   std::optional<QString> roleCode,
                                                                   std::optional<QString> search) {
    const std::shared_ptr<ApiClient> client = client_;
    // Built before the await from the coroutine's own copies of the filters, which is why getUsers
    // takes them by value while listQuery takes references.
    QueryParams params = listQuery(actif, page, roleCode, search);
    ApiResult<ApiResponse> answer =
        co_await client->get(QStringLiteral("/users"), std::move(params));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> UserRemoteDataSource::getUser(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->get(userPath(id));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> UserRemoteDataSource::createUser(UserPayload data) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiBody body = bodyOf(std::move(data));
    ApiResult<ApiResponse> answer =
        co_await client->post(QStringLiteral("/users"), std::move(body));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> UserRemoteDataSource::updateUser(int id, UserPayload data) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiBody body = bodyOf(std::move(data));
    ApiResult<ApiResponse> answer = co_await client->put(userPath(id), std::move(body));
    co_return answer;
}

QCoro::Task<ApiResult<ApiResponse>> UserRemoteDataSource::deleteUser(int id) {
    const std::shared_ptr<ApiClient> client = client_;
    ApiResult<ApiResponse> answer = co_await client->del(userPath(id));
    co_return answer;
}

QCoro::Task<ApiResult<QByteArray>> UserRemoteDataSource::exportUsers(QString format) {
    // Anything but exactly "pdf" asks for CSV, while the query below carries `format` as it was
    // given.
    const QByteArray accept = format == QLatin1String("pdf") ? QByteArrayLiteral("application/pdf")
                                                             : QByteArrayLiteral("text/csv");
    // Not a coroutine, unlike its neighbours: the task made by download() goes straight to the
    // caller, who awaits it.
    return client_->download(QStringLiteral("/users/export"), {{QStringLiteral("format"), format}},
                             accept);
}
