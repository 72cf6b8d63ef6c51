/*
 * Maps each service operation to one HTTP call on the shared client. The methods are plain
 * functions, not coroutines: they build the path, query or body, then hand back the client's own
 * task without awaiting it or looking at the answer. The list and the export pass through the same
 * filter helper, so both send their filters in the same form.
 */
#include "features/services/data/service_remote_data_source.h"

#include "core/network/multipart_form.h"

namespace {

// The id becomes the last path segment, so 42 gives "/services/42"; update and delete share this
// path and differ only by HTTP verb.
QString servicePath(int id) {
    return QStringLiteral("/services/") + QString::number(id);
}

// The active filter has three states: none adds no parameter, which differs from false, sent as
// "0". The search text is not trimmed, so a single space is still sent.
void appendFilters(QueryParams& params, const std::optional<QString>& search,
                   std::optional<bool> actif) {
    if (search && !search->isEmpty()) {
        params.append({QStringLiteral("search"), *search});
    }
    if (actif) {
        params.append(
            {QStringLiteral("actif"), *actif ? QStringLiteral("1") : QStringLiteral("0")});
    }
}

}  // namespace

// Page 2 of 20 with search "acc" and actif false gives page=2, per_page=20, search=acc, actif=0,
// in that order. Page and size are not range-checked here.
QueryParams ServiceRemoteDataSource::listQuery(int page, int perPage,
                                               const std::optional<QString>& search,
                                               std::optional<bool> actif) {
    QueryParams params{{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("per_page"), QString::number(perPage)}};
    appendFilters(params, search, actif);
    return params;
}

// Carries no page or size, so the request itself sets no limit on the rows exported. The format is
// passed on unchecked.
QueryParams ServiceRemoteDataSource::exportQuery(const QString& format,
                                                 const std::optional<QString>& search,
                                                 std::optional<bool> actif) {
    QueryParams params{{QStringLiteral("format"), format}};
    appendFilters(params, search, actif);
    return params;
}

QCoro::Task<ApiResult<ApiResponse>> ServiceRemoteDataSource::getServices(
    int page, int perPage, std::optional<QString> search, std::optional<bool> actif) {
    return client_->get(QStringLiteral("/services"), listQuery(page, perPage, search, actif));
}

QCoro::Task<ApiResult<ApiResponse>> ServiceRemoteDataSource::getStats() {
    return client_->get(QStringLiteral("/services/stats"));
}

QCoro::Task<ApiResult<ApiResponse>> ServiceRemoteDataSource::createService(QJsonObject data) {
    return client_->post(QStringLiteral("/services"), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> ServiceRemoteDataSource::updateService(int id,
                                                                           QJsonObject data) {
    return client_->put(servicePath(id), QJsonValue(std::move(data)));
}

QCoro::Task<ApiResult<ApiResponse>> ServiceRemoteDataSource::deleteService(int id) {
    return client_->del(servicePath(id));
}

QCoro::Task<ApiResult<ApiResponse>> ServiceRemoteDataSource::importServices(QByteArray bytes,
                                                                            QString fileName) {
    MultipartForm form;
    // The content type is the generic binary one whatever the file name's extension, so only the
    // name hints at the format. Name and bytes are moved into the form, which avoids copying a
    // large file.
    form.files.append({QStringLiteral("fichier"), std::move(fileName),
                       QByteArrayLiteral("application/octet-stream"), std::move(bytes)});
    return client_->upload(QStringLiteral("/services/import"), std::move(form));
}

// Answers the raw bytes, not an ApiResponse, so there is no JSON body to read on success.
QCoro::Task<ApiResult<QByteArray>> ServiceRemoteDataSource::downloadTemplate() {
    return client_->getBytes(QStringLiteral("/services/template"));
}

QCoro::Task<ApiResult<QByteArray>> ServiceRemoteDataSource::downloadExport(
    QString format, std::optional<QString> search, std::optional<bool> actif) {
    return client_->download(QStringLiteral("/services/export"),
                             exportQuery(format, search, actif));
}
