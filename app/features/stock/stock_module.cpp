#include "features/stock/stock_module.h"

#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/stock/presentation/magasin_form_page.h"
#include "features/stock/presentation/magasin_list_page.h"
#include "features/stock/stock_paths.h"
#include "features/stock/stock_providers.h"
#include "shared/components/image_picker_provider.h"
#include "shared/components/not_found_page.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

namespace {

TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

QWidget* magasinList(const PageContext& c) {
    ProviderContainer& container = c.container;
    return new MagasinListPage({container.read(magasinStateProvider),
                                container.read(sessionProvider),
                                container.read(clockProvider),
                                container.read(filePickerProvider),
                                container.read(shellSnackBarsProvider),
                                c.request.navigator,
                                {}});
}

// Creation, and the edit of the store handed over (or found in the loaded list by its id).
QWidget* magasinForm(const PageContext& c) {
    ProviderContainer& container = c.container;
    std::shared_ptr<MagasinNotifier> magasins = container.read(magasinStateProvider);
    std::optional<StockMagasin> magasin = c.request.extraAs<StockMagasin>();
    const int id = c.request.id;
    if (!magasin && id > 0) {
        for (const StockMagasin& m : magasins->state().magasins) {
            if (m.id == id) {
                magasin = m;
            }
        }
    }
    if (id > 0 && !magasin && c.request.navigator) {
        return new NotFoundPage(*c.request.navigator);  // a store this session never loaded
    }
    return new MagasinFormPage({magasins, container.read(sessionProvider),
                                container.read(shellSnackBarsProvider), c.request.navigator},
                               magasin);
}

}  // namespace

void declareStockModule(ModuleRegistry& registry) {
    const TwinText stock = twin(u"Stock", u"Stock");
    const TwinText magasins = twin(u"Magasins", u"Warehouses");
    const TwinText articles = twin(u"Articles", u"Items");
    // The article list comes later: its route is declared here already, shown as a placeholder.
    registry.addRoute(RouteGroup::shell,
                      {.pattern = QStringLiteral("stock"),
                       .name = QStringLiteral("stock"),
                       .screen = magasins,
                       .title = HeaderTitle{stock},
                       .page = magasinList,
                       .children = {
                           {.pattern = QStringLiteral("articles"),
                            .name = QStringLiteral("stock-articles"),
                            .screen = articles,
                            .title = HeaderTitle{articles},
                            .ownSection = true},
                           {.pattern = QStringLiteral("magasins/nouveau"),
                            .name = QStringLiteral("stock-magasin-nouveau"),
                            .screen = twin(u"Nouveau magasin", u"New store"),
                            .page = magasinForm},
                           {.pattern = QStringLiteral("magasins/:id/modifier"),
                            .name = QStringLiteral("stock-magasin-modifier"),
                            .screen = twin(u"Modifier le magasin", u"Edit store"),
                            .page = magasinForm},
                       }});

    NavEntry entry{.order = 90,
                   .label = stock,
                   .icon = ShellGlyph::inventory,
                   .route = StockPaths::magasins()};
    entry.children = {
        {.order = 0, .label = magasins, .icon = ShellGlyph::store, .route = StockPaths::magasins()},
        {.order = 0,
         .label = articles,
         .icon = ShellGlyph::category,
         .route = StockPaths::articles()}};
    registry.addSidebarEntry(std::move(entry));
    registry.addDrawerEntry({.order = 40,
                             .label = stock,
                             .icon = ShellGlyph::inventory,
                             .route = StockPaths::magasins()});
    registry.addDrawerEntry({.order = 50,
                             .label = articles,
                             .icon = ShellGlyph::category,
                             .route = StockPaths::articles()});
}
