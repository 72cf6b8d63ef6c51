#pragma once

#include "core/database/database_providers.h"
#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/maintenances/data/maintenance_export_data_source.h"
#include "features/maintenances/data/maintenance_local_data_source.h"
#include "features/maintenances/data/maintenance_remote_data_source.h"
#include "features/maintenances/data/maintenance_repository_impl.h"
#include "features/maintenances/domain/get_maintenances.h"
#include "features/maintenances/domain/maintenance_use_cases.h"
#include "features/maintenances/domain/update_maintenance_status.h"
#include "features/maintenances/presentation/maintenance_filter_notifier.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "features/maintenances/presentation/maintenance_receipt_printer.h"
#include "features/maintenances/presentation/maintenance_structure_agents.h"
#include "features/offline/offline_providers.h"

// Maintenance jobs from the /maintenances calls and the local cache up to the list state. Each is
// made on first use and kept for the process, but the technicians of a structure, kept only while
// a screen holds them; the list state and its filters empty when the signed-in user changes.

inline const Provider<MaintenanceRemoteDataSource> maintenanceRemoteDataSourceProvider{
    "maintenanceRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<MaintenanceRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<MaintenanceLocalDataSource> maintenanceLocalDataSourceProvider{
    "maintenanceLocalDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<MaintenanceLocalDataSource>(c.read(localDatabaseProvider),
                                                            c.read(clockProvider));
    }};

// The exports of the list (the server's files), beside the repository: nothing of them is read.
inline const Provider<MaintenanceExportDataSource> maintenanceExportDataSourceProvider{
    "maintenanceExportDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<MaintenanceExportDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<MaintenanceRepository> maintenanceRepositoryProvider{
    "maintenanceRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<MaintenanceRepositoryImpl>(
            c.read(maintenanceRemoteDataSourceProvider), c.read(maintenanceLocalDataSourceProvider),
            c.read(syncServiceProvider), AppLogger::instance());
    }};

inline const Provider<GetMaintenances> getMaintenancesProvider{
    "getMaintenancesProvider", [](ProviderContainer& c) {
        return std::make_shared<GetMaintenances>(c.read(maintenanceRepositoryProvider));
    }};

inline const Provider<CreateMaintenance> createMaintenanceProvider{
    "createMaintenanceProvider", [](ProviderContainer& c) {
        return std::make_shared<CreateMaintenance>(c.read(maintenanceRepositoryProvider));
    }};

inline const Provider<UpdateMaintenanceStatus> updateMaintenanceStatusProvider{
    "updateMaintenanceStatusProvider", [](ProviderContainer& c) {
        return std::make_shared<UpdateMaintenanceStatus>(c.read(maintenanceRepositoryProvider));
    }};

inline const Provider<GenerateMaintenanceReceipt> generateMaintenanceReceiptProvider{
    "generateMaintenanceReceiptProvider", [](ProviderContainer& c) {
        return std::make_shared<GenerateMaintenanceReceipt>(c.read(maintenanceRepositoryProvider));
    }};

inline const Provider<DownloadMaintenanceReceipt> downloadMaintenanceReceiptProvider{
    "downloadMaintenanceReceiptProvider", [](ProviderContainer& c) {
        return std::make_shared<DownloadMaintenanceReceipt>(c.read(maintenanceRepositoryProvider));
    }};

inline const Provider<MaintenanceFilterNotifier> maintenanceFilterProvider{
    "maintenanceFilterProvider", [](ProviderContainer&) {
        return std::make_shared<MaintenanceFilterNotifier>();
    }};

inline const Provider<MaintenanceNotifier> maintenanceStateProvider{
    "maintenanceStateProvider", [](ProviderContainer& c) {
        return std::make_shared<MaintenanceNotifier>(MaintenanceNotifier::Dependencies{
            c.read(maintenanceRepositoryProvider), c.read(maintenanceFilterProvider),
            c.read(getMaintenancesProvider), c.read(createMaintenanceProvider),
            c.read(updateMaintenanceStatusProvider), c.read(generateMaintenanceReceiptProvider),
            c.read(downloadMaintenanceReceiptProvider), c.read(sessionProvider)});
    }};

// The technicians of one structure (0: none), asked when first read and released when no screen
// holds them; reading the same structure again afterwards asks the server again.
inline const ProviderFamily<MaintenanceStructureAgents, int> maintenanceStructureAgentsProvider{
    "maintenanceStructureAgentsProvider", [](ProviderContainer& c, const int& structureId) {
        return std::make_shared<MaintenanceStructureAgents>(
            c.read(maintenanceRemoteDataSourceProvider), structureId);
    }};

// How the detail page prints a receipt; empty (the application's): the system's print dialog.
// Walkthroughs put in their own, so that no dialog waits for a person.
using MaintenanceReceiptPrint =
    std::function<QCoro::Task<MaintenanceReceiptPrinter::Outcome>(QWidget* parent, QByteArray pdf)>;
inline const Provider<MaintenanceReceiptPrint> maintenanceReceiptPrintProvider{
    "maintenanceReceiptPrintProvider", [](ProviderContainer&) {
        return std::make_shared<MaintenanceReceiptPrint>();
    }};
