#pragma once

#include "core/errors/result.h"
#include "features/map/domain/carte_details.h"
#include "features/map/domain/carte_point.h"
#include "features/map/domain/carte_stats.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

// The map's reads. Points come in the server's order; one unreadable point fails its whole list.
class CarteRepository {
  public:
    virtual ~CarteRepository() = default;

    virtual QCoro::Task<Result<QList<CartePoint>>> getEquipements() = 0;
    virtual QCoro::Task<Result<QList<CartePoint>>> getInterventions() = 0;
    virtual QCoro::Task<Result<QList<CartePoint>>> getStructures() = 0;
    virtual QCoro::Task<Result<CarteStats>> getStats() = 0;
    // The region list as a table from code (trimmed, upper case) to id.
    virtual QCoro::Task<Result<QHash<QString, int>>> getRegionCodes() = 0;
    virtual QCoro::Task<Result<CarteRegionDetail>> getRegionDetail(int regionId) = 0;
    virtual QCoro::Task<Result<CarteStructureDetail>> getStructureDetail(int structureId) = 0;
};
