#pragma once

#include "features/map/domain/carte_details.h"
#include "features/map/domain/carte_failure.h"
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

    virtual QCoro::Task<CarteResult<QList<CartePoint>>> getEquipements() = 0;
    virtual QCoro::Task<CarteResult<QList<CartePoint>>> getInterventions() = 0;
    virtual QCoro::Task<CarteResult<QList<CartePoint>>> getStructures() = 0;
    virtual QCoro::Task<CarteResult<CarteStats>> getStats() = 0;
    // The region list as a table from code (trimmed, upper case) to id.
    virtual QCoro::Task<CarteResult<QHash<QString, int>>> getRegionCodes() = 0;
    virtual QCoro::Task<CarteResult<CarteRegionDetail>> getRegionDetail(int regionId) = 0;
    virtual QCoro::Task<CarteResult<CarteStructureDetail>> getStructureDetail(int structureId) = 0;
};
