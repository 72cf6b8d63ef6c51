#pragma once

#include "core/data/paginated.h"
#include "core/errors/result.h"
#include "features/services/domain/service.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

// The services referential on the server, as the rest of the application sees it. Nothing is
// queued for later: without the server, an operation fails.
class ServiceRepository {
  public:
    virtual ~ServiceRepository() = default;

    virtual QCoro::Task<Result<Paginated<Service>>> getServices(int page, int perPage,
                                                                std::optional<QString> search,
                                                                std::optional<bool> actif) = 0;
    virtual QCoro::Task<Result<ServiceStats>> getStats() = 0;
    // The service as the server stored it.
    virtual QCoro::Task<Result<Service>> createService(Service service) = 0;
    // `service` has its id.
    virtual QCoro::Task<Result<Service>> updateService(Service service) = 0;
    virtual QCoro::Task<Result<void>> deleteService(int id) = 0;
    virtual QCoro::Task<Result<ServiceImportReport>> importServices(QByteArray bytes,
                                                                    QString fileName) = 0;
    virtual QCoro::Task<Result<QByteArray>> downloadTemplate() = 0;
    // `format` "csv", "xlsx" or "pdf".
    virtual QCoro::Task<Result<QByteArray>> downloadExport(QString format,
                                                           std::optional<QString> search,
                                                           std::optional<bool> actif) = 0;
};
