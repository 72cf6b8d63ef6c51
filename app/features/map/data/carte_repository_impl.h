#pragma once

#include "core/network/api_error.h"
#include "features/map/domain/carte_repository.h"

#include <memory>

class BackgroundWorker;
class CarteRemoteDataSource;

// The map's reads over its data source; keeps nothing between calls. A long list of points (a
// fleet of thousands) is read into points on a worker thread, off the UI thread.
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
    QCoro::Task<CarteResult<QList<CartePoint>>> points(ApiResult<ApiResponse> outcome);

    std::shared_ptr<CarteRemoteDataSource> remote_;
    std::shared_ptr<BackgroundWorker> worker_;
};
