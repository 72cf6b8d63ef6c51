/*
 * Describes the article list and leaves its running to ListScreen. The constructor fills one
 * ListScreenSpec, first with what the stock lists share, then with this page's texts, filter,
 * columns and card, and hands it to build(). The free functions turn an article into avatar, texts
 * and chips, which the table and the cards both use. Data comes from the notifier's state, and a
 * row or an action leads to openDetail() or openForm(), which push a path on the navigator.
 */
#include "features/stock/presentation/article_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/stock_filter_feed.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_list_screen.h"
#include "features/stock/stock_paths.h"
#include "shared/shell/shell_icons.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

using StockListScreen::Figure;

using ArticleColumn = TableColumn<StockArticle>;

// A warning mark in the error colour for an article in alert, its initials in green otherwise.
ListAvatar articleAvatar(const StockArticle& a) {
    if (a.isInAlert()) {
        return ListAvatar{QString(), QStringLiteral("!"), ToneColours::of(Tone::danger), QColor()};
    }
    // Trimmed before the cut, so that leading spaces do not use up the two characters: "  vis M6"
    // gives "VI". A blank label gives an empty text.
    return ListAvatar{QString(), a.libelle.trimmed().left(2).toUpper(),
                      ToneColours::of(Tone::progress), QColor()};
}

// Empty for a missing reference and for an empty one, so that a lone "#" never shows.
// articleCard() relies on this to leave the title as it is.
QString referenceText(const StockArticle& a) {
    return a.reference && !a.reference->isEmpty() ? QStringLiteral("#") + *a.reference : QString();
}

// "Catégorie • Magasin", each only when present.
QString placeLine(const StockArticle& a) {
    QStringList parts;
    for (const std::optional<QString>& part : {a.categorie, a.magasin}) {
        if (part && !part->isEmpty()) {
            parts.append(*part);
        }
    }
    // The separator goes between parts only: a category without a store gives the category alone,
    // and neither gives an empty line.
    return parts.join(QStringLiteral(" • "));
}

// Tests isInAlert() as articleAvatar() does, so the avatar and the quantity always agree on
// whether the article is in alert.
ListChip quantityChip(const StockArticle& a) {
    return {l10n().twin(u"Qté : ", u"Qty: ") + StockFormat::number(a.quantiteActuelle),
            ToneColours::of(a.isInAlert() ? Tone::danger : Tone::accent)};
}

// Without a minimum the text is empty and the table cell blank. articleCard() tests the minimum
// itself before adding the chip, so a card gets no empty one.
QString minimumText(const StockArticle& a) {
    return a.quantiteMinimale
               ? l10n().twin(u"Min : ", u"Min: ") + StockFormat::number(*a.quantiteMinimale)
               : QString();
}

// Only a missing price gives an empty text; a price of 0 is shown.
QString priceText(const StockArticle& a) {
    return a.prixUnitaire ? StockFormat::money(*a.prixUnitaire) : QString();
}

ListCard articleCard(const StockArticle& a) {
    ListCard c;
    c.avatar = articleAvatar(a);
    c.title = a.libelle;
    const QString reference = referenceText(a);
    if (!reference.isEmpty()) {
        c.title += QStringLiteral("  ") + reference;
    }
    c.subtitle = placeLine(a);
    c.chips = {quantityChip(a)};
    if (a.quantiteMinimale) {
        c.chips.append({minimumText(a), ToneColours::of(Tone::neutral)});
    }
    if (a.prixUnitaire) {
        c.lines = {priceText(a)};
    }
    return c;
}

}  // namespace

ArticleListPage::ArticleListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<StockArticle>(parent), deps_(std::move(dependencies)) {
    // A copy of the shared pointer, so that the lambdas below hold the notifier itself and do not
    // reach it through the page.
    const std::shared_ptr<ArticleNotifier> articles = deps_.articles;
    ListScreenSpec<StockArticle> spec;
    StockListScreen::describe(this, spec, articles, deps_.seams,
                              [this](const std::optional<StockArticle>& a) { openForm(a); });
    spec.objectName = QStringLiteral("articleListPage");
    spec.title = QStringLiteral("Articles");
    spec.subtitle = l10n().twin(u"Gestion des articles en stock", u"Stock item management");
    spec.icon = StockListScreen::iconOf(ShellGlyph::inventory);
    spec.actionsName = QStringLiteral("articleActions");
    spec.searchHint = l10n().twin(u"Rechercher...", u"Search...");
    const std::function<void()> reload = [articles] {
        // The task is not awaited: it starts at the call and runs on by itself, and its outcome
        // reaches the page through the state.
        articles->loadArticles();
    };
    spec.filters = {StockFilterFeed::alert(deps_.filter, reload)};
    spec.emptyTitle = l10n().twin(u"Aucun article trouvé", u"No article found");
    spec.emptyText =
        l10n().twin(u"Ajoutez un article pour commencer", u"Add an article to get started");
    spec.stats = StockListScreen::figuresOf(
        articles, {Figure::articles, Figure::alert, Figure::stores, Figure::value});
    // Takes the feed already in the spec and puts it back wrapped with the filter, so this has to
    // stay after describe() and before build().
    spec.feed = StockFilterFeed::over(std::move(spec.feed), deps_.filter, reload);
    // The reference, the quantity and the price are read whole; the store and the threshold
    // give way first.
    spec.columns = {
        ArticleColumn::twoLine(
            l10n().twin(u"ARTICLE", u"ITEM"), {4, 200},
            [](const StockArticle& a) {
                return ListTwoLine{a.libelle, a.categorie.value_or(QString()), articleAvatar(a)};
            }),
        ArticleColumn::text(l10n().twin(u"RÉFÉRENCE", u"REFERENCE"), {0, 100},
                            [](const StockArticle& a) { return a.reference.value_or(QString()); })
            .keptWhole(),
        ArticleColumn::text(l10n().twin(u"MAGASIN", u"STORE"), {2, 130, 2},
                            [](const StockArticle& a) { return a.magasin.value_or(QString()); }),
        ArticleColumn::chip(l10n().twin(u"QUANTITÉ", u"QUANTITY"), {0, 100}, quantityChip),
        ArticleColumn::text(QStringLiteral("MIN"), {0, 70, 3}, minimumText).keptWhole(),
        ArticleColumn::text(l10n().twin(u"PRIX", u"PRICE"), {0, 100, 1}, priceText).keptWhole(),
    };
    spec.card.content = articleCard;
    // Room for the price under the avatar's title, subtitle and chips.
    spec.card.height = 126;
    spec.card.minWidth = 320;
    spec.open = [this](const StockArticle& a) {
        openDetail(a);
    };
    // The spec is moved away here: whatever is set on it must be set above this line.
    build(std::move(spec));
    // After the first load: the alert list, which lands in the state.
    QTimer::singleShot(0, this, [articles] { articles->loadArticlesEnAlerte(); });
}

// Refresh adds the platform's own shortcut where it is not F5. Both stop here once accepted; the
// other keys must still go to ListScreen, or its own key handling would be lost.
void ArticleListPage::keyPressEvent(QKeyEvent* event) {
    // F5 loads the list again (no pull-down on a desktop).
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        deps_.articles->loadArticles();
        event->accept();
        return;
    }
    ListScreen<StockArticle>::keyPressEvent(event);
}

// With an id, opens the edit page and passes the article along; without an article, opens the
// creation page. An article that has no id opens nothing, since no edit path can be built for it.
void ArticleListPage::openForm(const std::optional<StockArticle>& article) {
    if (!deps_.seams.navigator) {
        return;
    }
    if (article && article->id) {
        deps_.seams.navigator->push(StockPaths::editArticle(*article->id), *article);
    } else if (!article) {
        deps_.seams.navigator->push(StockPaths::newArticle());
    }
}

// Only the id travels, in the path, unlike openForm(), which also hands over the article. Without
// a navigator or an id nothing happens.
void ArticleListPage::openDetail(const StockArticle& article) {
    if (deps_.seams.navigator && article.id) {
        deps_.seams.navigator->push(StockPaths::article(*article.id));
    }
}
