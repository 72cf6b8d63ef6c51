/*
 * Declares the supplier directory to the application: a full-window route and the administration
 * entry of the settings that pushes it. The route holds supplierList as a function, so the page
 * and its notifier are made only when the page is asked for.
 */
#include "features/suppliers/suppliers_module.h"

#include "features/auth/session_providers.h"
#include "features/suppliers/domain/supplier_abilities.h"
#include "features/suppliers/presentation/fournisseur_list_page.h"
#include "features/suppliers/supplier_paths.h"
#include "features/suppliers/suppliers_providers.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/app_paths.h"
#include "shared/navigation/module_registry.h"

namespace {

// The page keeps the notifier it is given, and that hold keeps the auto-released state alive
// during the visit. The page is made without a parent, so whoever receives it must take ownership.
QWidget* supplierList(const PageContext& c) {
    ProviderContainer& container = c.container;
    auto* page = new FournisseurListPage({container.read(fournisseursProvider),
                                          container.read(sessionProvider), c.request.navigator,
                                          AppPaths::settings()});
    container.read(systemSeamsProvider)->confirmOn(*page);
    return page;
}

}  // namespace

void declareSuppliersModule(ModuleRegistry& registry) {
    const TwinText name{QStringLiteral("Fournisseurs"), QStringLiteral("Suppliers")};
    // The pattern has no leading slash, while SupplierPaths::list(), used by the settings entry
    // below, has one. The two are written separately and must change together.
    registry.addRoute(RouteGroup::fullWindow, {.pattern = QStringLiteral("parametres/fournisseurs"),
                                               .name = QStringLiteral("parametres-fournisseurs"),
                                               .screen = name,
                                               .title = HeaderTitle{name},
                                               .page = supplierList});
    registry.addSettingsEntry(
        {.group = SettingsGroup::administration,
         .order = 50,
         .glyph = ShellGlyph::localShipping,
         .title = {QStringLiteral("Gestion des fournisseurs"),
                   QStringLiteral("Supplier management")},
         .line = {QStringLiteral("Ajouter, modifier ou supprimer les fournisseurs d'équipements"),
                  QStringLiteral("Add, edit or delete equipment suppliers")},
         .route = SupplierPaths::list(),
         .move = SettingsMove::push,
         .permission = permissionOf(SupplierAbility::read).toString()});
}
