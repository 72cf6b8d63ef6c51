#pragma once

#include "core/data/paginated.h"
#include "core/errors/result.h"
#include "features/equipments/domain/equipment.h"
#include "features/equipments/domain/equipment_filters.h"
#include "features/equipments/domain/equipment_import_report.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>

// The inventory on the server, as the rest of the application sees it.
class EquipmentRepository {
  public:
    static constexpr int kPageSize = 8;

    // Formats the list is exported in.
    enum class ExportKind { pdf, csv };

    virtual ~EquipmentRepository() = default;

    virtual QCoro::Task<Result<Paginated<Equipment>>> getEquipments(EquipmentFilters filters,
                                                                    int page) = 0;
    virtual QCoro::Task<Result<Equipment>> getEquipmentById(int id) = 0;
    virtual QCoro::Task<Result<Equipment>> createEquipment(QJsonObject data) = 0;
    virtual QCoro::Task<Result<Equipment>> updateEquipment(int id, QJsonObject data) = 0;
    virtual QCoro::Task<Result<void>> deleteEquipment(int id) = 0;

    virtual QCoro::Task<Result<EquipmentStats>> getStats() = 0;
    virtual QCoro::Task<Result<QList<EquipmentSupplier>>> getSuppliers() = 0;
    virtual QCoro::Task<Result<QList<EquipmentCategory>>> getCategories() = 0;

    // The inventory number the server would give next to an equipment of the service (whatever
    // the answer's `success`); a failure when the call failed.
    virtual QCoro::Task<Result<EquipmentNextNumber>> nextInventoryNumber(int serviceId) = 0;

    // The list as a file: by the category and condition filters, or (when `ids` is not empty)
    // the given equipment only, with no filter.
    virtual QCoro::Task<Result<QByteArray>> exportEquipments(ExportKind kind,
                                                             EquipmentFilters filters,
                                                             QList<int> ids) = 0;

    // Sends a file of equipment (CSV text, whatever its name) to be created in bulk. An answer
    // that says success false is a failure with the server's message.
    virtual QCoro::Task<Result<EquipmentImportReport>> importEquipments(QByteArray bytes,
                                                                        QString fileName) = 0;
    // The server's file to fill in for an import.
    virtual QCoro::Task<Result<QByteArray>> downloadTemplate() = 0;
};
