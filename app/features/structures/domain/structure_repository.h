#pragma once

#include "core/data/paginated.h"
#include "core/errors/result.h"
#include "features/structures/domain/structure.h"
#include "features/structures/domain/structure_filters.h"

#include <QByteArray>
#include <QCoroTask>

using PaginatedStructures = Paginated<Structure>;

// The structures referential on the server. Nothing is queued for later: without a connection a
// write fails at once. Failure messages are the screens' texts (French in both languages).
class StructureRepository {
  public:
    static constexpr int kPageSize = 15;

    virtual ~StructureRepository() = default;

    virtual QCoro::Task<Result<PaginatedStructures>> getStructures(int page, int perPage,
                                                                   StructureFilters filters) = 0;
    virtual QCoro::Task<Result<StructureStats>> getStats() = 0;
    // The regions a structure may belong to, in the server's order.
    virtual QCoro::Task<Result<QList<StructureRegion>>> getRegions() = 0;
    // Both answer the structure as the server stored it.
    virtual QCoro::Task<Result<Structure>> createStructure(Structure structure) = 0;
    virtual QCoro::Task<Result<Structure>> updateStructure(Structure structure) = 0;
    // Archives the structure (the server keeps it out of the lists).
    virtual QCoro::Task<Result<void>> deleteStructure(int id) = 0;
    virtual QCoro::Task<Result<StructureImportReport>> importStructures(QByteArray bytes,
                                                                        QString fileName) = 0;
    virtual QCoro::Task<Result<QByteArray>> downloadTemplate() = 0;
    // Every page of the filtered list as a file ("pdf", "csv" or "xlsx").
    virtual QCoro::Task<Result<QByteArray>> downloadExport(QString format,
                                                           StructureFilters filters) = 0;
};
