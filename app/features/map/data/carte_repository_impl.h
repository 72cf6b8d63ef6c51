#pragma once

#include "features/map/domain/carte_repository.h"

#include <memory>

class CarteRemoteDataSource;

// The map's reads over its data source; keeps nothing between calls.
class CarteRepositoryImpl : public CarteRepository {
  public:
    explicit CarteRepositoryImpl(std::shared_ptr<CarteRemoteDataSource> remote);

    QCoro::Task<CarteResult<QList<CartePoint>>> getEquipements() override;
    QCoro::Task<CarteResult<QList<CartePoint>>> getInterventions() override;
    QCoro::Task<CarteResult<QList<CartePoint>>> getStructures() override;
    QCoro::Task<CarteResult<CarteStats>> getStats() override;
    QCoro::Task<CarteResult<QHash<QString, int>>> getRegionCodes() override;
    QCoro::Task<CarteResult<CarteRegionDetail>> getRegionDetail(int regionId) override;
    QCoro::Task<CarteResult<CarteStructureDetail>> getStructureDetail(int structureId) override;

  private:
    std::shared_ptr<CarteRemoteDataSource> remote_;
};
