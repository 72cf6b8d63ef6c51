#pragma once

#include "features/stock/domain/stock_abilities.h"
#include "features/stock/domain/stock_import_report.h"
#include "features/stock/domain/stock_stats.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/stock_file_export.h"
#include "features/stock/presentation/stock_file_import.h"
#include "shared/components/list_screen.h"
#include "shared/navigation/shell_glyph.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class Clock;
class FilePicker;
class Navigator;
class SessionSource;
class SnackBarPresenter;

// What the article and store list screens share: a list that grows as it is scrolled (fifteen more
// near its end) on the list's notifier, loaded with the stock's figures; by permission the new
// item (a floating button on a narrow window), the import template, the import with the stock's
// report and the export in CSV or Excel (held while the notifier imports or downloads), each
// item's edit and its deletion behind the save dialog. A page adds its texts, columns, card and
// figures.
namespace StockListScreen {

// The list notifier's state and calls, by name.
template <typename Notifier, typename State, typename Item>
struct Calls {
    QList<Item> State::*items;
    QCoro::Task<void> (Notifier::*load)();
    QCoro::Task<void> (Notifier::*loadMore)();
    QCoro::Task<void> (Notifier::*loadStats)();
    QCoro::Task<Result<void>> (Notifier::*remove)(int id);
    QCoro::Task<std::optional<StockImportReport>> (Notifier::*upload)(QByteArray, QString);
    QCoro::Task<std::optional<QByteArray>> (Notifier::*downloadTemplate)();
    QCoro::Task<std::optional<QByteArray>> (Notifier::*downloadExport)(QString format);
};

Calls<ArticleNotifier, ArticleState, StockArticle> callsOf(const ArticleNotifier&);
Calls<MagasinNotifier, MagasinState, StockMagasin> callsOf(const MagasinNotifier&);

// Each list's words for what both share.
struct Words {
    QString createText;     // "Nouvel article"
    QString createName;     // the create action's object name
    QString importToolTip;  // "Importer les articles": also the file picker's title
    QString templateName;   // "modele-import-articles.xlsx"
    QString exportBase;     // "articles" → articles_2026-03-07.csv
    QString deleteTitle;    // "Supprimer cet article ?"
    QString deleteText;     // "L'article \"%1\" sera supprimé." (%1: the item's libelle)
    QString deleted;        // "Article supprimé"
    QString refused;        // "Impossible de supprimer l'article"
};

// What the page is given.
struct Seams {
    std::shared_ptr<SessionSource> session;        // none: nobody may do anything
    std::shared_ptr<const Clock> clock;            // today's date names the exported files
    std::shared_ptr<FilePicker> picker;            // the file to import
    std::shared_ptr<SnackBarPresenter> snackBars;  // none: outcomes are not shown
    Navigator* navigator = nullptr;
    FileExport::Save save;              // none: the Downloads folder, the file opened afterwards
    FileImport::ShowReport showReport;  // none: the report dialog
};

Words wordsOf(const ArticleNotifier&);
Words wordsOf(const MagasinNotifier&);

QString permission(StockAbility ability);
// The list's glyph in a colour (the hero's box, the empty view).
std::function<QIcon(const QColor&)> iconOf(ShellGlyph glyph);
ScreenNotice noticeOf(std::shared_ptr<SnackBarPresenter> snackBars);
ScreenAbilities abilitiesFor(const std::shared_ptr<SessionSource>& session);
ReferentialFileActions::Words fileWords(const QString& importToolTip);
QList<ExportChoice> exportChoices();
// The template saved quietly where the seam says (a failed save says the flow's text).
FileExport::Save templateSave(const FileExport::Save& save);
// The hero's figures, each 0 while the figures are missing: articles, those in alert, stores, and
// the stock's value.
enum class Figure { articles, alert, stores, value };
QList<ListPageHeroStat> figures(const std::optional<StockStats>& stats, const QList<Figure>& shown);

template <typename Notifier>
std::function<QList<ListPageHeroStat>()> figuresOf(const std::shared_ptr<Notifier>& notifier,
                                                   QList<Figure> shown) {
    return [weak = std::weak_ptr<Notifier>(notifier), shown] {
        const auto held = weak.lock();
        return figures(held ? held->state().stats : std::nullopt, shown);
    };
}

// Free coroutine (GCC 12 and capturing lambdas in coroutine bodies).
template <typename Notifier>
QCoro::Task<Result<void>> removeFrom(std::shared_ptr<Notifier> notifier,
                                     QCoro::Task<Result<void>> (Notifier::*remove)(int), int id) {
    if (!notifier) {
        co_return fail(ServerFailure());
    }
    Result<void> removed = co_await ((*notifier).*remove)(id);
    co_return removed;
}

template <typename Notifier, typename State, typename Item>
ListFeed<Item> feed(const std::shared_ptr<Notifier>& notifier, Calls<Notifier, State, Item> c) {
    const std::weak_ptr<Notifier> weak = notifier;
    ListFeed<Item> f;
    f.items = [weak, c] {
        const auto held = weak.lock();
        return held ? held->state().*c.items : QList<Item>();
    };
    f.status = [weak] {
        const auto held = weak.lock();
        ListFeedStatus status;
        if (held) {
            const State& s = held->state();
            status.isLoading = s.isLoading;
            status.error = s.errorMessage;
            status.total = s.total;
            status.isLoadingMore = s.isLoadingMore;
        }
        return status;
    };
    f.listen = [weak](QObject* context, std::function<void()> changed) {
        if (const auto held = weak.lock()) {
            held->listen(context, [changed](const State&) { changed(); });
        }
    };
    f.load = [weak, c] {
        if (const auto held = weak.lock()) {
            ((*held).*c.load)();
            ((*held).*c.loadStats)();
        }
    };
    f.loadMore = [weak, c] {
        const auto held = weak.lock();
        if (held && !held->state().isLoading && !(held->state().*c.items).isEmpty()) {
            ((*held).*c.loadMore)();
        }
    };
    return f;
}

template <typename Notifier, typename State, typename Item>
ListScreenReferentialFiles fileActions(const std::shared_ptr<Notifier>& notifier,
                                       Calls<Notifier, State, Item> c, const Words& words,
                                       const Seams& seams) {
    ListScreenReferentialFiles files;
    files.words = fileWords(words.importToolTip);
    ReferentialFileActions::Flows flows;
    flows.importing = StockFileImport::dependencies(notifier, c.upload, c.downloadTemplate,
                                                    {words.importToolTip, words.templateName});
    flows.importing.saveTemplate = templateSave(seams.save);
    flows.exporting.download = StockFileExport::download(notifier, c.downloadExport);
    flows.exporting.fileBase = words.exportBase;
    flows.exporting.texts = StockFileExport::texts();
    flows.exportChoices = exportChoices();
    files.flows = std::move(flows);
    files.templatePermission = permission(StockAbility::create);
    files.importPermission = permission(StockAbility::create);
    files.exportPermission = permission(StockAbility::read);
    files.picker = seams.picker;
    files.showReport = seams.showReport;
    files.save = seams.save;
    files.clock = seams.clock;
    files.importing = [weak = std::weak_ptr<Notifier>(notifier)] {
        const auto held = weak.lock();
        return held && held->state().isImporting;
    };
    return files;
}

// Fills what both pages share, on the list's notifier; `form` opens the page's form (none: a new
// item).
template <typename Notifier, typename Item>
void describe(ListScreen<Item>* screen, ListScreenSpec<Item>& spec,
              const std::shared_ptr<Notifier>& notifier, const Seams& seams,
              std::type_identity_t<std::function<void(const std::optional<Item>&)>> form) {
    const auto c = callsOf(*notifier);
    const Words words = wordsOf(*notifier);
    spec.navigator = seams.navigator;
    spec.create = ListScreenCreate{words.createText,
                                   words.createName,
                                   permission(StockAbility::create),
                                   [form] { form(std::nullopt); },
                                   true,
                                   false};
    spec.busy = [weak = std::weak_ptr<Notifier>(notifier)] {
        const auto held = weak.lock();
        return held && (held->state().isImporting || held->state().isDownloading);
    };
    spec.referentialFiles = fileActions(notifier, c, words, seams);
    spec.notice = noticeOf(seams.snackBars);
    spec.abilities = abilitiesFor(seams.session);
    spec.feed = feed(notifier, c);
    spec.key = [](const Item& item) {
        return ListKey(item.id.value_or(0));
    };
    spec.rowActions = {
        ListScreenActions::edit<Item>([form](const Item& item) { form(item); },
                                      permission(StockAbility::edit)),
        ListScreenActions::remove<Item>([screen](const Item& item) { screen->removeItem(item); },
                                        permission(StockAbility::remove)),
    };
    ListScreenDeletion<Item> deletion;
    deletion.question = [words](const Item& item) {
        return ConfirmQuestion{words.deleteTitle, words.deleteText.arg(item.libelle),
                               l10n().twin(u"Supprimer", u"Delete")};
    };
    deletion.remove = [weak = std::weak_ptr<Notifier>(notifier), c](const Item& item) {
        return removeFrom(weak.lock(), c.remove, *item.id);
    };
    deletion.done = words.deleted;
    deletion.withProgress = true;
    deletion.refused = words.refused;
    deletion.removable = [](const Item& item) {
        return item.id.has_value();
    };
    // The stock's own words for a write kept for later, as its forms say them.
    deletion.queued = [](const Failure& queued) -> std::optional<QString> {
        return queued.message();
    };
    spec.deletion = std::move(deletion);
}

}  // namespace StockListScreen
