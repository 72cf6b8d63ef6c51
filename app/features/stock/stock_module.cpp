/*
 * Builds the stock screens and declares where they sit in the navigation. The page functions share
 * one shape: they take a PageContext, read the notifiers and services their page needs from the
 * provider container, and return a new page widget. The list, detail and form of a kind read the
 * same state provider, which is how a form can find a record that a list has already loaded.
 * declareStockModule ties these functions to a tree of URL patterns and adds the menu entries; its
 * patterns must spell the same locations as StockPaths, since the menus navigate by those strings.
 */
#include "features/stock/stock_module.h"

#include "core/time/clock_providers.h"
#include "features/auth/session_providers.h"
#include "features/stock/presentation/article_detail_page.h"
#include "features/stock/presentation/article_form_page.h"
#include "features/stock/presentation/article_list_page.h"
#include "features/stock/presentation/magasin_form_page.h"
#include "features/stock/presentation/magasin_list_page.h"
#include "features/stock/presentation/mouvement_form_page.h"
#include "features/stock/stock_paths.h"
#include "features/stock/stock_providers.h"
#include "shared/components/image_picker_provider.h"
#include "shared/components/not_found_page.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

namespace {

// fromUtf16 gets no length here, so it reads up to the terminating zero: both arguments must be
// null-terminated, as u"" literals are. The order is French, then English.
TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

QWidget* magasinList(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The seams stay in a local because they serve twice: their save function goes into the page's
    // dependencies, and confirmOn needs the page to exist first.
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    auto* page = new MagasinListPage(
        {container.read(magasinStateProvider), container.read(sessionProvider),
         container.read(clockProvider), container.read(filePickerProvider),
         container.read(shellSnackBarsProvider), c.request.navigator, seams->save});
    seams->confirmOn(*page);
    return page;
}

// Creation, and the edit of the store handed over (or found in the loaded list by its id).
QWidget* magasinForm(const PageContext& c) {
    ProviderContainer& container = c.container;
    std::shared_ptr<MagasinNotifier> magasins = container.read(magasinStateProvider);
    // A store passed along with the navigation wins over the loaded list, so the lookup by id runs
    // only when none came, for instance when the location was opened by its path alone.
    std::optional<StockMagasin> magasin = c.request.extraAs<StockMagasin>();
    const int id = c.request.id;
    if (!magasin && id > 0) {
        // There is no early exit, so if two loaded stores had the same id the later one would be
        // taken.
        for (const StockMagasin& m : magasins->state().magasins) {
            if (m.id == id) {
                magasin = m;
            }
        }
    }
    // An id above zero means an edit. Opening an empty form for it would look like a creation,
    // hence the not-found page; that page takes the navigator by reference, so the pointer is
    // tested first. With id 0 and no store handed over, the code goes on to the form with an empty
    // optional, which is the creation case.
    if (id > 0 && !magasin && c.request.navigator) {
        return new NotFoundPage(*c.request.navigator);  // a store this session never loaded
    }
    return new MagasinFormPage({magasins, container.read(sessionProvider),
                                container.read(shellSnackBarsProvider), c.request.navigator},
                               magasin);
}

QWidget* articleList(const PageContext& c) {
    ProviderContainer& container = c.container;
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    // Besides the article state, the list gets the filter notifier itself. It is the same object
    // the article notifier was built with, so both sides work on one set of filters.
    auto* page = new ArticleListPage(
        {container.read(articleStateProvider), container.read(stockFilterProvider),
         container.read(sessionProvider), container.read(clockProvider),
         container.read(filePickerProvider), container.read(shellSnackBarsProvider),
         c.request.navigator, seams->save});
    seams->confirmOn(*page);
    return page;
}

QWidget* articleDetail(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The id is passed on as it came: unlike the forms, this function neither looks the article up
    // nor turns to the not-found page. The movement state comes along with the article state.
    return new ArticleDetailPage(
        {container.read(articleStateProvider), container.read(mouvementStateProvider),
         container.read(sessionProvider), c.request.navigator},
        c.request.id);
}

// Creation, and the edit of the article handed over (or the one of that id this session holds).
QWidget* articleForm(const PageContext& c) {
    ProviderContainer& container = c.container;
    std::shared_ptr<ArticleNotifier> articles = container.read(articleStateProvider);
    std::optional<StockArticle> article = c.request.extraAs<StockArticle>();
    const int id = c.request.id;
    if (!article && id > 0) {
        const ArticleState& state = articles->state();
        // The selected article is tried before the list and matters when the list does not hold
        // it. Its id must match: a selection left from article 7 must not fill the form opened for
        // article 12.
        if (state.selectedArticle && state.selectedArticle->id == id) {
            article = state.selectedArticle;
        }
        for (const StockArticle& a : state.articles) {
            // Testing for an empty optional on each turn keeps the first match and leaves a match
            // from the selection untouched.
            if (!article && a.id == id) {
                article = a;
            }
        }
    }
    if (id > 0 && !article && c.request.navigator) {
        return new NotFoundPage(*c.request.navigator);  // an article this session never loaded
    }
    return new ArticleFormPage(
        {articles, container.read(magasinStateProvider), container.read(sessionProvider),
         container.read(shellSnackBarsProvider), c.request.navigator},
        article);
}

QWidget* mouvementForm(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The id here is the article's, not a movement's: "/stock/articles/12/mouvement" gives 12.
    // Zero or less becomes nullopt, so the page is told "no article" instead of receiving an id
    // that cannot exist.
    const std::optional<int> articleId =
        c.request.id > 0 ? std::optional<int>(c.request.id) : std::nullopt;
    return new MouvementFormPage(
        {container.read(mouvementStateProvider), container.read(magasinStateProvider),
         container.read(articleStateProvider), container.read(sessionProvider),
         container.read(shellSnackBarsProvider), c.request.navigator},
        articleId);
}

}  // namespace

// The three label pairs are built once and reused by the routes and both menus, so a renamed
// section changes in each place together.
void declareStockModule(ModuleRegistry& registry) {
    const TwinText stock = twin(u"Stock", u"Stock");
    const TwinText magasins = twin(u"Magasins", u"Warehouses");
    const TwinText articles = twin(u"Articles", u"Items");
    // Child patterns are relative to their parent: "stock", "articles", ":id" and "modifier"
    // together make "/stock/articles/12/modifier", the string StockPaths::editArticle(12) returns.
    // Changing a segment here means changing StockPaths too. "nouveau" is listed ahead of ":id"
    // because "/stock/articles/nouveau" fits both shapes. The store forms hang directly under
    // "stock" with several segments in one pattern, as the store list is the section's home and
    // has no "magasins" route of its own.
    registry.addRoute(
        RouteGroup::shell,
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
              .ownSection = true,
              .page = articleList,
              .children =
                  {
                      {.pattern = QStringLiteral("nouveau"),
                       .name = QStringLiteral("stock-article-nouveau"),
                       .screen = twin(u"Nouvel article", u"New article"),
                       .onDemand = true,
                       .page = articleForm},
                      {.pattern = QStringLiteral(":id"),
                       .name = QStringLiteral("stock-article-detail"),
                       .screen = twin(u"Détail article", u"Article details"),
                       .page = articleDetail,
                       .children =
                           {
                               {.pattern = QStringLiteral("modifier"),
                                .name = QStringLiteral("stock-article-modifier"),
                                .screen = twin(u"Modifier l'article", u"Edit article"),
                                .onDemand = true,
                                .page = articleForm},
                               {.pattern = QStringLiteral("mouvement"),
                                .name = QStringLiteral("stock-mouvement-nouveau"),
                                .screen = twin(u"Nouveau mouvement", u"New movement"),
                                .onDemand = true,
                                .page = mouvementForm},
                           }},
                  }},
             {.pattern = QStringLiteral("magasins/nouveau"),
              .name = QStringLiteral("stock-magasin-nouveau"),
              .screen = twin(u"Nouveau magasin", u"New store"),
              .page = magasinForm},
             {.pattern = QStringLiteral("magasins/:id/modifier"),
              .name = QStringLiteral("stock-magasin-modifier"),
              .screen = twin(u"Modifier le magasin", u"Edit store"),
              .page = magasinForm},
         }});

    // The parent entry opens the same location as its first child, the store list. Both children
    // have order 0, so the number does not rank one above the other; they are simply listed stores
    // first.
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
    // The drawer gets two flat entries, 40 and 50, where the sidebar nests the same two
    // destinations under one. Its order values are separate from the sidebar's 90.
    registry.addDrawerEntry({.order = 40,
                             .label = stock,
                             .icon = ShellGlyph::inventory,
                             .route = StockPaths::magasins()});
    registry.addDrawerEntry({.order = 50,
                             .label = articles,
                             .icon = ShellGlyph::category,
                             .route = StockPaths::articles()});
}
