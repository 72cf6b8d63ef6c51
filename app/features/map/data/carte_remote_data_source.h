/*
 * Declares the thin layer between the repository and the HTTP client, with one method per server
 * path and no state besides the client.
 */
#pragma once

#include "core/network/api_client.h"

#include <memory>

// The map's GET calls, answered as the client gives them.
class CarteRemoteDataSource {
  public:
    explicit CarteRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<ApiResult<ApiResponse>> getEquipements();
    QCoro::Task<ApiResult<ApiResponse>> getInterventions();
    QCoro::Task<ApiResult<ApiResponse>> getStructures();
    QCoro::Task<ApiResult<ApiResponse>> getStats();
    QCoro::Task<ApiResult<ApiResponse>> getRegions();
    QCoro::Task<ApiResult<ApiResponse>> getRegionDetail(int regionId);
    QCoro::Task<ApiResult<ApiResponse>> getStructureDetail(int structureId);

  private:
    // Shared ownership keeps the client alive while this object exists.
    std::shared_ptr<ApiClient> client_;
};
