#pragma once

#include "core/domain/use_case.h"
#include "features/services/domain/service_repository.h"

// What the services screens ask of the referential, each straight to the repository.
using GetServices = UseCase<ServiceRepository, &ServiceRepository::getServices>;
using GetServiceStats = UseCase<ServiceRepository, &ServiceRepository::getStats>;
using CreateService = UseCase<ServiceRepository, &ServiceRepository::createService>;
using UpdateService = UseCase<ServiceRepository, &ServiceRepository::updateService>;
using DeleteService = UseCase<ServiceRepository, &ServiceRepository::deleteService>;
using ImportServices = UseCase<ServiceRepository, &ServiceRepository::importServices>;
using DownloadServiceTemplate = UseCase<ServiceRepository, &ServiceRepository::downloadTemplate>;
using DownloadServicesExport = UseCase<ServiceRepository, &ServiceRepository::downloadExport>;
