/*
 * Turns an export request into query parameters and an accepted type, then downloads the file
 * through the API client. The body is handed on unread; an error becomes a server failure with the
 * client's text.
 */
#include "features/maintenances/data/maintenance_export_data_source.h"

#include <QStringList>

QueryParams MaintenanceExportDataSource::query(const MaintenanceExportRequest& request) {
    QueryParams params{{QStringLiteral("format"), request.format}};
    // A selection wins over the filters: ids 3 and 7 send "3,7" and return before any filter is
    // added.
    if (!request.ids.isEmpty()) {
        QStringList written;
        for (const int id : request.ids) {
            written.append(QString::number(id));
        }
        params.append({QStringLiteral("ids"), written.join(QLatin1Char(','))});
        return params;
    }
    if (request.statut) {
        params.append({QStringLiteral("statut"), *request.statut});
    }
    if (request.priorite) {
        params.append({QStringLiteral("priorite"), *request.priorite});
    }
    if (request.search) {
        params.append({QStringLiteral("search"), *request.search});
    }
    return params;
}

QByteArray MaintenanceExportDataSource::accept(const QString& format) {
    return format == QLatin1String("pdf") ? QByteArrayLiteral("application/pdf")
                                          : QByteArrayLiteral("text/csv");
}

QCoro::Task<Result<QByteArray>> MaintenanceExportDataSource::fetch(
    MaintenanceExportRequest request) {
    // The coroutine's own reference keeps the client alive while the download is pending, even if
    // this data source is destroyed meanwhile.
    const std::shared_ptr<ApiClient> client = client_;
    QueryParams params = query(request);
    QByteArray type = accept(request.format);
    ApiResult<QByteArray> answer = co_await client->download(QStringLiteral("/maintenances/export"),
                                                             std::move(params), std::move(type));
    if (!answer) {
        co_return fail(ServerFailure(answer.error().toString()));
    }
    QByteArray bytes = std::move(*answer);
    co_return bytes;
}
