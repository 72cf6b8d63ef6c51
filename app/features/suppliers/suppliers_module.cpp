#include "features/suppliers/suppliers_module.h"

#include "features/auth/session_providers.h"
#include "features/suppliers/presentation/fournisseur_list_page.h"
#include "features/suppliers/suppliers_providers.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"

namespace {

QWidget* supplierList(const PageContext& c) {
    ProviderContainer& container = c.container;
    auto* page = new FournisseurListPage({container.read(fournisseursProvider),
                                          container.read(sessionProvider), c.request.navigator});
    container.read(systemSeamsProvider)->confirmOn(*page);
    return page;
}

}  // namespace

void declareSuppliersModule(ModuleRegistry& registry) {
    const TwinText name{QStringLiteral("Fournisseurs"), QStringLiteral("Suppliers")};
    registry.addRoute(RouteGroup::fullWindow, {.pattern = QStringLiteral("parametres/fournisseurs"),
                                               .name = QStringLiteral("parametres-fournisseurs"),
                                               .screen = name,
                                               .title = HeaderTitle{name},
                                               .page = supplierList});
}
