/*
 * Holds the parts of the article and store lists that need no template. describe() in the header
 * calls callsOf() and wordsOf() with the page's notifier, whose type alone picks the overload,
 * then builds the screen's feed, file actions and deletion from the member pointers and texts they
 * return. The other functions turn the page's seams and the stock's figures into the closures,
 * icons and texts the shared list screen takes.
 */
#include "features/stock/presentation/stock_list_screen.h"

#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/presentation/stock_format.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

namespace StockListScreen {

// The notifier is not read, it only selects the overload. The entries follow the order of the
// fields of Calls: load, loadMore and loadStats have the same type, so exchanging two of them
// would still compile and make the list call the wrong one.
Calls<ArticleNotifier, ArticleState, StockArticle> callsOf(const ArticleNotifier&) {
    return {&ArticleState::articles,
            &ArticleNotifier::loadArticles,
            &ArticleNotifier::loadMoreArticles,
            &ArticleNotifier::loadArticlesStats,
            &ArticleNotifier::deleteArticle,
            &ArticleNotifier::importArticles,
            &ArticleNotifier::downloadArticlesTemplate,
            &ArticleNotifier::downloadArticlesExport};
}

Calls<MagasinNotifier, MagasinState, StockMagasin> callsOf(const MagasinNotifier&) {
    return {&MagasinState::magasins,
            &MagasinNotifier::loadMagasins,
            &MagasinNotifier::loadMoreMagasins,
            &MagasinNotifier::loadMagasinsStats,
            &MagasinNotifier::deleteMagasin,
            &MagasinNotifier::importMagasins,
            &MagasinNotifier::downloadMagasinsTemplate,
            &MagasinNotifier::downloadMagasinsExport};
}

// Nine texts in the order of the fields of Words, all of one type, so a misplaced one is not
// caught by the compiler. The texts are translated when this is called, and describe() keeps the
// copy it gets. The %1 of the deletion text must stay in both languages: the item's libelle
// replaces it when the question is asked.
Words wordsOf(const ArticleNotifier&) {
    return {l10n().twin(u"Nouvel article", u"New article"),
            QStringLiteral("newArticle"),
            l10n().twin(u"Importer les articles", u"Import articles"),
            QStringLiteral("modele-import-articles.xlsx"),
            QStringLiteral("articles"),
            l10n().twin(u"Supprimer cet article ?", u"Delete this article?"),
            l10n().twin(u"L'article \"%1\" sera supprimé.", u"Article \"%1\" will be deleted."),
            l10n().twin(u"Article supprimé", u"Article deleted"),
            l10n().twin(u"Impossible de supprimer l'article", u"Unable to delete the article")};
}

Words wordsOf(const MagasinNotifier&) {
    return {l10n().twin(u"Nouveau magasin", u"New store"),
            QStringLiteral("newMagasin"),
            l10n().twin(u"Importer les magasins", u"Import stores"),
            QStringLiteral("modele-import-magasins.xlsx"),
            QStringLiteral("magasins"),
            l10n().twin(u"Supprimer ce magasin ?", u"Delete this store?"),
            l10n().twin(u"Le magasin \"%1\" sera supprimé.", u"Store \"%1\" will be deleted."),
            l10n().twin(u"Magasin supprimé", u"Store deleted"),
            l10n().twin(u"Impossible de supprimer le magasin", u"Unable to delete the store")};
}

QString permission(StockAbility ability) {
    return permissionOf(ability).toString();
}

// The glyph is copied into the closure and the icon is made at each call, so one closure serves
// several colours.
std::function<QIcon(const QColor&)> iconOf(ShellGlyph glyph) {
    return [glyph](const QColor& colour) {
        return ShellIcons::icon(glyph, colour);
    };
}

ScreenNotice noticeOf(std::shared_ptr<SnackBarPresenter> snackBars) {
    if (!snackBars) {
        // An empty function rather than one that does nothing, so whoever takes the notice can
        // test whether there is one.
        return {};
    }
    // The closure shares ownership of the presenter, which stays alive as long as the notice does.
    // An outcome without text shows no bar.
    return [snackBars](const QString& text, bool isError) {
        if (!text.isEmpty()) {
            snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::success);
        }
    };
}

ScreenAbilities abilitiesFor(const std::shared_ptr<SessionSource>& session) {
    return abilitiesOf(session);
}

ReferentialFileActions::Words fileWords(const QString& importToolTip) {
    // Just these three words are set; the others keep the defaults of
    // ReferentialFileActions::Words.
    ReferentialFileActions::Words words;
    words.templateIcon = ShellIcons::icon(ShellGlyph::description, Qt::white, 18);
    words.importIcon = ShellIcons::icon(ShellGlyph::fileUpload, Qt::white, 18);
    words.importToolTip = importToolTip;
    return words;
}

QList<ExportChoice> exportChoices() {
    return {
        {ExportFormat::csv, l10n().twin(u"Exporter en CSV (.csv)", u"Export as CSV (.csv)"), {}},
        {ExportFormat::xlsx,
         l10n().twin(u"Exporter en Excel (.xlsx)", u"Export as Excel (.xlsx)"),
         {}}};
}

FileExport::Save templateSave(const FileExport::Save& save) {
    // An empty seam is replaced before wrapping, so quietSave() is given a callable in both cases.
    return StockFileImport::quietSave(save ? save : FileExport::Save(saveBytesToDownloads));
}

QList<ListPageHeroStat> figures(const std::optional<StockStats>& stats,
                                const QList<Figure>& shown) {
    // Missing figures become a default StockStats, so the hero keeps the same entries before and
    // after loading and only their numbers change.
    const StockStats s = stats.value_or(StockStats{});
    QList<ListPageHeroStat> out;
    // The order and choice of entries are the caller's: {stores, value} gives two, stores first,
    // and a figure listed twice appears twice.
    for (const Figure figure : shown) {
        // Without a default case, a value added to Figure needs its own case here, or it would add
        // no entry.
        switch (figure) {
            case Figure::articles:
                out.append({ShellIcons::icon(ShellGlyph::inventory, Qt::white, 16),
                            QStringLiteral("Articles"), QString::number(s.totalArticles)});
                break;
            case Figure::alert:
                out.append({AppIcons::icon(AppIcon::warning, Qt::white),
                            l10n().twin(u"En alerte", u"Low stock"),
                            QString::number(s.articlesEnAlerte)});
                break;
            case Figure::stores:
                out.append({ShellIcons::icon(ShellGlyph::store, Qt::white, 16),
                            l10n().twin(u"Magasins", u"Stores"), QString::number(s.totalMagasins)});
                break;
            case Figure::value:
                // The one figure that is an amount: StockFormat::amount() rounds it to the franc,
                // so 1250.5 reads "1 251 FCFA" in a French locale, while the counts are written
                // without grouping.
                out.append({ShellIcons::icon(ShellGlyph::accountBalance, Qt::white, 16),
                            l10n().twin(u"Valeur stock", u"Stock value"),
                            StockFormat::amount(s.valeurTotaleStock)});
                break;
        }
    }
    return out;
}

}  // namespace StockListScreen
