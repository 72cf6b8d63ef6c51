/*
 * Holds the fixed table of feature modules and turns it into a filled ModuleRegistry. appModules()
 * hands out a view of that table, and buildAppModuleRegistry() walks it from top to bottom, so
 * table order becomes declaration order. Every build makes a fresh registry; sharing a single one
 * is left to the caller.
 */
#include "app/app_modules.h"

#include "app/pending_module.h"
#include "features/auth/auth_module.h"
#include "features/dashboard/dashboard_module.h"
#include "features/equipments/equipments_module.h"
#include "features/interventions/interventions_module.h"
#include "features/maintenances/maintenances_module.h"
#include "features/map/map_module.h"
#include "features/messagerie/messagerie_module.h"
#include "features/notifications/notifications_module.h"
#include "features/offline/offline_module.h"
#include "features/services/services_module.h"
#include "features/stock/stock_module.h"
#include "features/software/software_module.h"
#include "features/structures/structures_module.h"
#include "features/suppliers/suppliers_module.h"
#include "features/tickets/tickets_module.h"
#include "features/users/users_module.h"
#include "shared/navigation/module_registry.h"

std::span<const FeatureModule> appModules() {
    // One line per feature. The routes of a group are tried in this order.
    static const FeatureModule modules[] = {
        {"auth", &declareAuthModule},
        {"offline", &declareOfflineModule},
        {"notifications", &declareNotificationsModule},
        {"messagerie", &declareMessagerieModule},
        {"users", &declareUsersModule},
        {"dashboard", &declareDashboardModule},
        {"services", &declareServicesModule},
        {"equipments", &declareEquipmentsModule},
        {"maintenances", &declareMaintenancesModule},
        {"interventions", &declareInterventionsModule},
        {"tickets", &declareTicketsModule},
        {"stock", &declareStockModule},
        {"structures", &declareStructuresModule},
        {"map", &declareMapModule},
        {"suppliers", &declareSuppliersModule},
        {"software", &declareSoftwareModule},
        {"pending", &declarePendingModule},
    };
    // The span only points at the array, which is static so that it outlives the call; a plain
    // local array would leave callers with a dangling view.
    return modules;
}

std::shared_ptr<ModuleRegistry> buildAppModuleRegistry() {
    auto registry = std::make_shared<ModuleRegistry>();
    for (const FeatureModule& module : appModules()) {
        // beginModule comes before declare, so the registry has been given the module's name by
        // the time its declarations arrive.
        registry->beginModule(QString::fromLatin1(module.name));
        module.declare(*registry);
    }
    return registry;
}
