#pragma once

#include "shared/components/confirm_dialog.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/import_menu_button.h"
#include "shared/components/list_page_hero_stat.h"
#include "shared/components/list_selection.h"
#include "shared/components/referential_file_actions.h"
#include "shared/kit/bulk_runner.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/file_export.h"
#include "shared/kit/file_import.h"
#include "shared/kit/list_feed.h"
#include "shared/kit/screen_abilities.h"

#include <QCoroTask>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class FilterBar;
class FilterChipRow;
class FilterChoice;
class HeroActionButton;
class ListContent;
class ListModelBase;
class ListPageScaffold;
class Navigator;
class QLabel;
class PaginationBar;
class PremiumEmptyState;
class QPushButton;
class QHBoxLayout;
class QStackedLayout;
class QToolButton;
class SelectionBar;

// The screen's main action in its hero ("Nouveau service"), shown to those who may.
struct ListScreenCreate {
    QString text;
    QString objectName;
    QString permission;  // `permissionOf(ability).toString()`; empty: everyone
    std::function<void()> run;
    // Below the desktop width, a floating round button at the screen's lower right in place of
    // the hero's action.
    bool floatingWhenNarrow = false;
    bool inEmptyView = true;            // the empty view offers it too
    bool emptyViewForEveryone = false;  // the empty view offers it whoever may create
};

// The template, import and export of a referential (structures, services) on its notifier, each
// shown to those who may.
struct ListScreenReferentialFiles {
    ReferentialFiles::Calls calls;
    ReferentialFileActions::Words words;
    QString templatePermission;
    QString importPermission;
    QString exportPermission;
    std::shared_ptr<FilePicker> picker;
    FileImport::ShowReport showReport;  // none: the report dialog
    FileExport::Save save;              // none: the Downloads folder
    std::shared_ptr<const Clock> clock;
    std::function<bool()> importing;  // the notifier's own import runs
    // A list's own import, template and export flows behind the same buttons; none: the
    // referential's, from `calls` and `words`.
    std::optional<ReferentialFileActions::Flows> flows;
};

// The file actions of a referential whose notifier offers the ReferentialFiles calls, an import
// call the page names and an `isImporting` flag in its state; the seams from the page's
// dependencies (`picker`, `showReport`, `save`, `clock`). The permissions are the page's to set.
template <typename Notifier, typename Answer, typename Seams>
ListScreenReferentialFiles referentialFilesOf(
    const std::shared_ptr<Notifier>& notifier,
    QCoro::Task<std::optional<Answer>> (Notifier::*importCall)(QByteArray, QString),
    ReferentialFileActions::Words words, const Seams& seams) {
    ListScreenReferentialFiles files;
    files.calls = ReferentialFiles::callsOf(notifier, importCall);
    files.words = std::move(words);
    files.picker = seams.picker;
    files.showReport = seams.showReport;
    files.save = seams.save;
    files.clock = seams.clock;
    files.importing = [weak = std::weak_ptr<Notifier>(notifier)] {
        const std::shared_ptr<Notifier> held = weak.lock();
        return held && held->state().isImporting;
    };
    return files;
}

// Notices through a presenter of the application's snack bars (its `showSnackBar(text, kind)`
// with the kinds of success and error), held as the page holds it; none: no notices.
template <typename Presenter, typename Kind>
ScreenNotice noticeThrough(Presenter presenter, Kind success, Kind error) {
    if (!presenter) {
        return {};
    }
    return [presenter, success, error](const QString& text, bool isError) {
        presenter->showSnackBar(text, isError ? error : success);
    };
}

// Queued writes through the same presenter, in their own kind (its information's).
template <typename Presenter, typename Kind>
std::function<void(const QString&)> queuedNoticeThrough(Presenter* presenter, Kind queued) {
    return [presenter, queued](const QString& text) {
        presenter->showSnackBar(text, queued);
    };
}

// An export menu of the hero: its formats and its FileExport (the screen says its notices when it
// has none of its own), its words (none: "Exporter"), and optionally the save dialog around every
// run (its titles, and the success's words before the file's name; its timings: the runner's).
struct ListScreenExport {
    QList<ExportChoice> choices;
    FileExport::Dependencies exporter;
    QString permission;
    QString text;
    QString toolTip;
    struct Dialog {
        SaveProgressOptions options;
        QString successPrefix;
    };
    std::optional<Dialog> dialog;

    // The usual one: the PDF overview (`overview`: "Point des maintenances") and the CSV, with
    // FileExport::listTexts(`pdfDone`).
    static ListScreenExport overviewAndCsv(QString overview, QString pdfDone,
                                           FileExport::Dependencies exporter, QString permission);
};

// An import menu of the hero: the template and the import, both by FileImport.
struct ListScreenImport {
    FileImport::Dependencies importer;
    ImportMenuTexts texts;
    QIcon icon;
    QString permission;
};

// A row of chips under the filter bar over one filter (a status in one tap); `filter.allText`
// names the first chip, which clears it.
struct ListScreenChips {
    ListFilter filter;
    bool chosenAgainReloads = false;  // a tap on the checked chip loads the list again
};

// What a screen does with the ticked items: select all, the selection as a PDF, and the bulk
// deletion, one request at a time, with its report.
struct ListScreenSelection {
    std::function<QString(int count)> countText;  // none: "3 sélectionné(s)"
    struct Pdf {
        QString permission;
        std::function<QCoro::Task<Result<QByteArray>>(QList<ListKey> keys)> download;
        QString fileBase;  // "equipements_selection"
        FileExport::Texts texts;
        std::shared_ptr<const Clock> clock;
        FileExport::Save save;  // none: the Downloads folder
    };
    struct Removal {
        QString permission;
        // None: no question, the bar's button is the decision.
        std::function<ConfirmQuestion(int count)> question;
        BulkRunner::Operation remove;  // one key: stored, queued or refused
        BulkTexts texts;               // the report
        SaveProgressOptions options;   // the save dialog's titles
        QString text;                  // the button's; none: "Supprimer la sélection"
        // Every tick goes once the run tried something (refusals too); otherwise what was stored
        // or queued goes and a refusal stays ticked for another try.
        bool clearsAfterRun = false;
        // The report in the save dialog; without it, in a notice (an error when any key failed).
        bool withProgress = true;
    };
    std::optional<Pdf> pdf;
    std::optional<Removal> removal;
    // The selection as a PDF in the words, day, folder and right of the list's export, saved
    // as `<its file base>_selection_<day>.pdf`.
    static Pdf pdfLike(
        const ListScreenExport& exportMenu,
        std::function<QCoro::Task<Result<QByteArray>>(QList<ListKey> keys)> download);
    // The selection belongs to the table: the cards have no check boxes, and the bar shows only
    // beside the table.
    bool inCards = true;
};

// What a list screen is, apart from its items: the hero (title, subtitle, icon, figures, the way
// back, the create action and the file actions, each with its ability), the labelled filters and
// the search, the selection's actions, the empty view, the pagination's words, the notices and
// the abilities. ListScreenSpec<Item> adds the items' side.
struct ListScreenFrame {
    QString objectName;
    QString title;
    QString subtitle;
    // A subtitle that follows the list ("12 utilisateur(s) • …"), read again on every change.
    std::function<QString()> subtitleOf;
    // The screen's glyph in a colour: the hero's box, its first figure, the empty view.
    std::function<QIcon(const QColor& colour)> icon;
    // A screen outside the shell goes back through `navigator`: the page under it, or `backTo`
    // (the module's place for it) when there is none. No `backTo`: no way back in the hero.
    Navigator* navigator = nullptr;
    std::optional<QString> backTo;
    std::optional<ListScreenCreate> create;
    QString actionsName;  // the object name of the hero's row of actions
    QString searchHint;   // with no filters either: no filter bar
    // How long typing pauses before the search is reported; zero: at every change (a list
    // searched on screen).
    std::chrono::milliseconds searchPause{400};
    QList<ListFilter> filters;
    std::optional<ListScreenChips> chips;
    QString emptyTitle;
    QString emptyText;
    QString itemLabel;  // the pagination's words: "service(s)"
    // The hero's figures, read again on every change of the list.
    std::function<QList<ListPageHeroStat>()> stats;
    // A line above the pagination, read again on every change of the list (where the items come
    // from); shown over items when it says something.
    std::function<QString()> footnote;
    // An operation of the page holds the hero's actions ("Opération en cours…").
    std::function<bool()> busy;
    std::optional<ListScreenReferentialFiles> referentialFiles;
    std::optional<ListScreenExport> exportMenu;
    std::optional<ListScreenImport> importMenu;
    std::optional<ListScreenSelection> selection;
    ScreenNotice notice;
    // A write kept in the offline queue, in the queue's words; none: said as a success.
    std::function<void(const QString& text)> queuedNotice;
    ScreenAbilities abilities;
};

// The parts of a list screen that do not depend on its items (see ListScreen<Item>): it builds the
// frame from its description, owns the first load (after the first frame), the notices, the
// hero's actions and their abilities (read again when the session changes), the filters shown
// back from the feed, the body's loading, error and empty states, the pagination and the
// selection's actions. Items are the typed screen's.
class ListScreenBase : public QWidget {
    Q_OBJECT
  public:
    // Below this width the hero's actions show their icons alone.
    static constexpr int kCompactActionsWidth = 1200;

    ~ListScreenBase() override;

    // A view of the page's own in place of the table and cards, made for the width.
    using ViewMaker = std::function<QWidget*(bool desktop)>;

    // Seams: the questions asked before a deletion (the real dialog by default).
    void setConfirm(ConfirmSeam confirm) { confirmed_.setConfirm(std::move(confirm)); }
    ConfirmedRunner& confirmed() { return confirmed_; }
    // How every save dialog of the screen moves (deletions, and the export's when it has one).
    void setProgressTimings(SaveProgressTimings timings);

    ListPageScaffold* scaffold() const { return scaffold_; }
    FilterBar* filterBar() const { return filterBar_; }
    // The drop-downs in the order described.
    FilterChoice* filterChoice(int index) const;
    FilterChipRow* filterChips() const { return chipRow_; }
    ListContent* content() const { return content_; }
    PaginationBar* pagination() const { return pagination_; }  // none without pages
    PremiumEmptyState* emptyState() const { return empty_; }
    QWidget* actionsRow() const { return actions_; }
    HeroActionButton* createButton() const { return create_; }
    // The create action on a narrow window, when the description asks for it.
    QPushButton* floatingCreateButton() const { return floating_; }
    // Under a list that grows as it is scrolled: shown while its next page comes.
    QWidget* loadingMoreRow() const { return loadingMore_; }
    HeroActionButton* templateButton() const;
    HeroActionButton* importButton() const;
    FileImport* importer() const;  // the referential's or the import menu's
    ExportMenuButton* exportButton() const;
    ImportMenuButton* importMenuButton() const { return importMenu_; }
    SelectionBar* selectionBar() const { return selectionBar_; }
    // A button of the selection bar by its name in selectionActionNames(), shown or not.
    QToolButton* selectionButton(const QString& name) const;
    QLabel* footnote() const { return footnote_; }  // none without a footnote
    ListSelection& selection() { return selection_; }
    BulkRunner* bulkRunner() const { return bulk_; }
    // The selection's actions shown to this person: "selectAll", "pdf", "delete".
    QStringList selectionActionNames() const;
    const QList<ListPageHeroStat>& shownStats() const { return stats_; }
    // The titles of the columns the table shows at its width.
    QStringList shownColumnTitles() const;

    bool may(const QString& permission) const;
    bool isBusy() const;

    // Another view in place of the list (a technician's own structure), added once.
    void setStandIn(QWidget* view);
    void showStandIn(bool shown);
    bool showsStandIn() const;
    // The item an exclusive run (a deletion) works on: its row shows a ring, every other such
    // action waits.
    std::optional<ListKey> busyKey() const { return busyKey_; }

    // The list again (the first load, "Réessayer", after an import).
    void reload();
    // The page under this one, or the frame's `backTo` when there is none.
    void goBack();
    // Opens `location` over this screen through the frame's navigator (none: nothing).
    void push(const QString& location, std::any extra = {}) const;
    void notice(const QString& text, bool error) const;
    void queuedNotice(const QString& text) const;
    void exportSelection();
    // The selection's export (its PDF), when the description has one.
    FileExport* selectionExporter() const { return selectionExport_; }
    QCoro::Task<void> deleteSelection();

  protected:
    explicit ListScreenBase(QWidget* parent = nullptr);

    // Builds the frame around `model` (a ListModel<Item>); `feed` is the list's calls.
    // `view`: the page's own view in place of the table and cards (none: those).
    void buildFrame(ListScreenFrame frame, ListFeedCalls feed, ListModelBase* model,
                    ViewMaker view = {});
    // The items' side shows the feed again (ListScreen<Item>).
    virtual void showItems() = 0;
    // The person's abilities or the busy item changed: the items' side rebuilds what depends on
    // them.
    virtual void abilitiesChanged() = 0;
    // The keys of the checkable items on screen.
    virtual QList<ListKey> pageKeys() const = 0;

    // Marks `key` as the item an exclusive run works on (none: the run ended).
    void setBusyKey(std::optional<ListKey> key);
    // Shows the feed's status: body state, filters, pagination, figures, actions.
    void showStatus(bool empty);

    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildHero();
    void buildFilters();
    void showWideFilters();
    void buildSelection();
    void applyAbilities();
    // The create action in the hero, or floating on a narrow window.
    void placeCreate();
    void renderActions();
    void applyExportDialog();
    void showSelectionBar();
    void renderSelectionExport();

    ListScreenFrame frame_;
    ListFeedCalls feed_;
    ConfirmedRunner confirmed_;
    ListSelection selection_;
    QStackedLayout* views_ = nullptr;
    QWidget* standIn_ = nullptr;
    ListPageScaffold* scaffold_ = nullptr;
    ListContent* content_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    QList<FilterChoice*> choices_;
    FilterChipRow* chipRow_ = nullptr;
    PaginationBar* pagination_ = nullptr;
    QLabel* footnote_ = nullptr;
    PremiumEmptyState* empty_ = nullptr;
    QWidget* actions_ = nullptr;
    QHBoxLayout* actionsLayout_ = nullptr;
    HeroActionButton* create_ = nullptr;
    QPushButton* floating_ = nullptr;
    QWidget* loadingMore_ = nullptr;
    bool otherActions_ = false;  // a hero action besides the create one is shown
    std::unique_ptr<ReferentialFileActions> files_;
    ExportMenuButton* exportMenu_ = nullptr;
    ImportMenuButton* importMenu_ = nullptr;
    SelectionBar* selectionBar_ = nullptr;
    QToolButton* selectAll_ = nullptr;
    QToolButton* selectionPdf_ = nullptr;
    QToolButton* selectionDelete_ = nullptr;
    FileExport* selectionExport_ = nullptr;
    BulkRunner* bulk_ = nullptr;
    QList<ListPageHeroStat> stats_;
    std::optional<ListKey> busyKey_;
};
