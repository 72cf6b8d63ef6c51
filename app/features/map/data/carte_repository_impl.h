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

    QCoro::Task<Result<QList<CartePoint>>> getEquipements() override;
    QCoro::Task<Result<QList<CartePoint>>> getInterventions() override;
    QCoro::Task<Result<QList<CartePoint>>> getStructures() override;
    QCoro::Task<Result<CarteStats>> getStats() override;
    QCoro::Task<Result<QHash<QString, int>>> getRegionCodes() override;
    QCoro::Task<Result<CarteRegionDetail>> getRegionDetail(int regionId) override;
    QCoro::Task<Result<CarteStructureDetail>> getStructureDetail(int structureId) override;

  private:
    QCoro::Task<Result<QList<CartePoint>>> points(ApiResult<ApiResponse> outcome);

    std::shared_ptr<CarteRemoteDataSource> remote_;
    std::shared_ptr<BackgroundWorker> worker_;
};
