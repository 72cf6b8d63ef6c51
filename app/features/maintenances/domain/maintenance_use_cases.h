#pragma once

#include "core/domain/use_case.h"
#include "features/maintenances/domain/maintenance_repository.h"

// What the maintenance screens ask of the jobs, each straight to the repository.
using CreateMaintenance = UseCase<MaintenanceRepository, &MaintenanceRepository::createMaintenance>;
using UpdateMaintenance = UseCase<MaintenanceRepository, &MaintenanceRepository::updateMaintenance>;
using DeleteMaintenance = UseCase<MaintenanceRepository, &MaintenanceRepository::deleteMaintenance>;
// The address of the receipt the server made for a job.
using GenerateMaintenanceReceipt =
    UseCase<MaintenanceRepository, &MaintenanceRepository::generateReceipt>;
// A job's receipt, as the server's PDF bytes.
using DownloadMaintenanceReceipt =
    UseCase<MaintenanceRepository, &MaintenanceRepository::downloadReceipt>;
