#pragma once

#include "core/logging/app_logger.h"
#include "core/network/network_providers.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/time/clock_providers.h"
#include "features/auth/auth_providers.h"
#include "features/equipments/data/equipment_remote_data_source.h"
#include "features/equipments/data/equipment_repository_impl.h"
#include "features/equipments/domain/equipment_use_cases.h"
#include "features/equipments/presentation/equipment_detail.h"
#include "features/equipments/presentation/equipment_list_controller.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "features/offline/offline_providers.h"

// The inventory, from the /equipements calls up to the screens' states. Each is made on first
// use and kept for the process, so the list's page and filters survive leaving the page; both
// states empty themselves when the session ends.

inline const Provider<EquipmentRemoteDataSource> equipmentRemoteDataSourceProvider{
    "equipmentRemoteDataSourceProvider", [](ProviderContainer& c) {
        return std::make_shared<EquipmentRemoteDataSource>(c.read(apiClientProvider));
    }};

inline const Provider<EquipmentRepository> equipmentRepositoryProvider{
    "equipmentRepositoryProvider", [](ProviderContainer& c) {
        return std::make_shared<EquipmentRepositoryImpl>(
            c.read(equipmentRemoteDataSourceProvider), c.read(syncServiceProvider),
            c.read(clockProvider), AppLogger::instance());
    }};

inline const Provider<EquipmentListController> equipmentListProvider{
    "equipmentListProvider", [](ProviderContainer& c) {
        const GetEquipments getEquipments(c.read(equipmentRepositoryProvider));
        return std::make_shared<EquipmentListController>(
            [getEquipments](EquipmentFilters filters, int page) {
                return getEquipments.call(std::move(filters), page);
            },
            equipmentKey, EquipmentRepository::kPageSize);
    }};

inline const Provider<EquipmentNotifier> equipmentStateProvider{
    "equipmentStateProvider", [](ProviderContainer& c) {
        return std::make_shared<EquipmentNotifier>(
            EquipmentNotifier::Dependencies{c.read(equipmentRepositoryProvider),
                                            c.read(equipmentListProvider), c.read(authProvider)});
    }};

// The detail page's state of one equipment, held while its page is open.
inline const ProviderFamily<EquipmentDetail, int> equipmentDetailProvider{
    "equipmentDetailProvider", [](ProviderContainer& c, const int& id) {
        return std::make_shared<EquipmentDetail>(id, c.read(equipmentRepositoryProvider),
                                                 c.read(equipmentStateProvider));
    }};
