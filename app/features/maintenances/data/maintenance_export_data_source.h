#pragma once

#include "core/errors/result.h"
#include "core/network/api_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What an export of the jobs asks for: the format ("pdf" or "csv") and either the list's filters
// or the ids of a selection (then the filters are not sent).
struct MaintenanceExportRequest {
    QString format;
    std::optional<QString> statut;
    std::optional<QString> priorite;
    std::optional<QString> search;
    QList<int> ids;

    bool operator==(const MaintenanceExportRequest&) const = default;
};

// The jobs as a file the server makes (GET /maintenances/export): the answer's bytes, asked with
// the type of the format. Nothing of the answer is read: a success with any body is the file.
class MaintenanceExportDataSource {
  public:
    explicit MaintenanceExportDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // format, then statut, priorite and search when set, or the ids joined by ","; never a page.
    static QueryParams query(const MaintenanceExportRequest& request);
    // "application/pdf" for a PDF, "text/csv" otherwise.
    static QByteArray accept(const QString& format);

    // The file, or a failure carrying the client's description of what went wrong.
    QCoro::Task<Result<QByteArray>> fetch(MaintenanceExportRequest request);

  private:
    std::shared_ptr<ApiClient> client_;
};
