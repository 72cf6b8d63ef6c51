/*
 * Assembles and runs the common frame of a list page: hero with its buttons, search and filters,
 * selection bar, content, empty view and footer. buildFrame makes the widgets from a
 * ListScreenFrame and a set of feed calls, then fills them and schedules the first load. From then
 * on a change in the feed leads to showItems, whose override hands the items to the model and
 * calls showStatus to bring the rest of the frame into line. A change of abilities goes through
 * applyAbilities first, which decides what the person may see. Busy states and widths end in
 * renderActions, which can be called at any moment because it only reads the current state. The
 * ticked keys live in one shared selection_, read by the bar, the bulk deletion and the PDF of the
 * selection.
 */
#include "shared/components/list_screen_base.h"

#include "core/router/navigator.h"
#include "core/theme/app_colors.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_chip_row.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_model_base.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_table_view.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "shared/premium/premium_empty_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// How near its end a list that grows asks for the next page.
constexpr int kListScreenNearEnd = 200;
// The floating create button: its side, and its margin from the screen's lower right corner.
constexpr int kListScreenFloatingSize = 56;
constexpr int kListScreenFloatingMargin = 24;

QString listScreenBusyText() {
    return l10n().twin(u"Opération en cours…", u"Operation in progress…");
}

// Gives a drop-down the values a lookup brought, when they changed.
void listScreenShowOptions(FilterChoice* choice, const QList<FilterChoice::Option>& options) {
    const QComboBox* box = choice->box();
    // The box holds one row more than there are options, because row 0 is the entry for no filter.
    // With 3 options it must count 4 rows, and options[0] is compared with row 1. Options that are
    // equal in label and value leave the box untouched, so an ordinary refresh does not rebuild
    // it.
    bool same = box->count() == options.size() + 1;
    for (qsizetype i = 0; same && i < options.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        same = box->itemText(index) == options[i].label && box->itemData(index) == options[i].value;
    }
    if (!same) {
        choice->setOptions(options);
    }
}

}  // namespace

// The exporter's texts are replaced by the list texts built around `pdfDone`; its other settings
// are kept as handed in.
ListScreenExport ListScreenExport::overviewAndCsv(QString overview, QString pdfDone,
                                                  FileExport::Dependencies exporter,
                                                  QString permission) {
    exporter.texts = FileExport::listTexts(std::move(pdfDone));
    return {{{ExportFormat::pdf, QStringLiteral("PDF"), std::move(overview)},
             {ExportFormat::csv, QStringLiteral("CSV"),
              l10n().twin(u"Virgule séparée", u"Comma separated")}},
            std::move(exporter),
            std::move(permission)};
}

// Everything but the download comes from the page's export menu, permission included, so whoever
// may export the list may export a selection of it. The file base gets a suffix: "clients" becomes
// "clients_selection".
ListScreenSelection::Pdf ListScreenSelection::pdfLike(
    const ListScreenExport& exportMenu,
    std::function<QCoro::Task<Result<QByteArray>>(QList<ListKey> keys)> download) {
    const FileExport::Dependencies& exporter = exportMenu.exporter;
    return {exportMenu.permission,
            std::move(download),
            exporter.fileBase + QStringLiteral("_selection"),
            exporter.texts,
            exporter.clock,
            exporter.save};
}

ListScreenBase::ListScreenBase(QWidget* parent) : QWidget(parent) {}

ListScreenBase::~ListScreenBase() = default;

// The order matters. The hero comes before the selection, which connects to exportMenu_; the empty
// view comes before applyAbilities, which sets its button. The closing calls reach the virtual
// abilitiesChanged and showItems, so a derived class must have its model and its description ready
// before calling this. `frame` is taken by value: ListScreen passes its whole spec, and only the
// frame part is copied into frame_.
void ListScreenBase::buildFrame(ListScreenFrame frame, ListFeedCalls feed, ListModelBase* model,
                                ViewMaker view) {
    frame_ = std::move(frame);
    feed_ = std::move(feed);
    setObjectName(frame_.objectName);
    views_ = new QStackedLayout(this);
    views_->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(frame_.title);
    views_->addWidget(scaffold_);

    buildHero();
    buildFilters();
    if (frame_.selection) {
        // The model gets the address of the member itself, so a tick in a row and a count in the
        // bar speak of the same set.
        model->setSelection(&selection_);
    }
    // A page with a view of its own leaves content_ null. Code that reads the table or asks for
    // more near the end has to test for it.
    if (view) {
        scaffold_->setContentBuilder(std::move(view));
    } else {
        content_ = new ListContent(model);
        scaffold_->setContent(content_);
    }
    if (feed_.loadMore && content_) {
        content_->setOnNearEnd(kListScreenNearEnd, [this] { feed_.loadMore(); });
    }
    const QIcon emptyIcon = frame_.icon ? frame_.icon(Qt::black) : QIcon();
    empty_ = new PremiumEmptyState(PremiumEmptyStateType::empty, emptyIcon, frame_.emptyTitle,
                                   frame_.emptyText);
    scaffold_->setEmptyState(empty_);
    // pagination_ exists only for a feed that goes page by page; the footer and showStatus both
    // test it.
    if (feed_.goToPage) {
        pagination_ =
            new PaginationBar(frame_.itemLabel, [this](int page) { feed_.goToPage(page); });
    }
    // The scaffold is given one footer, so a footnote and the pagination share a column. The
    // spinner row of a growing list is made only when neither of them is wanted, and loadingMore_
    // stays null otherwise.
    if (frame_.footnote) {
        auto* footer = new QWidget;
        auto* column = new QVBoxLayout(footer);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        footnote_ = new QLabel;
        footnote_->setObjectName(QStringLiteral("listFootnote"));
        footnote_->setProperty("textStyle", QStringLiteral("labelSmall"));
        footnote_->setAlignment(Qt::AlignCenter);
        footnote_->setWordWrap(true);
        footnote_->setVisible(false);
        column->addWidget(footnote_);
        if (pagination_) {
            column->addWidget(pagination_);
        }
        scaffold_->setFooter(footer);
    } else if (pagination_) {
        scaffold_->setFooter(pagination_);
    } else if (feed_.loadMore) {
        loadingMore_ = new QWidget;
        loadingMore_->setObjectName(QStringLiteral("loadingMoreRow"));
        auto* spinnerRow = new QHBoxLayout(loadingMore_);
        spinnerRow->setContentsMargins(0, 8, 0, 8);
        spinnerRow->addStretch(1);
        spinnerRow->addWidget(new BusyIndicator(20));
        spinnerRow->addStretch(1);
        scaffold_->setFooter(loadingMore_);
        loadingMore_->setVisible(false);
    }
    buildSelection();
    scaffold_->setOnRetry([this] { reload(); });

    if (feed_.listen) {
        // Passing `this` ties the subscription to the screen. showItems is virtual, so the call
        // lands in the derived class that knows the item type.
        feed_.listen(this, [this] { showItems(); });
    }
    if (frame_.abilities.listen) {
        frame_.abilities.listen(this, [this] {
            applyAbilities();
            showItems();
        });
    }
    // Abilities come first, so that the columns and the card are set before the first items are
    // handed over. What the feed already holds is shown at once, without waiting for the load
    // below.
    applyAbilities();
    showItems();
    // The first load waits for the first frame.
    QTimer::singleShot(0, this, [this] { reload(); });
}

// Buttons enter the row in the order they are made here: create, referential files, export,
// import. Each member stays null when its part of the frame is not described, and the methods
// further down rely on that test.
void ListScreenBase::buildHero() {
    scaffold_->setSubtitle(frame_.subtitle);
    if (frame_.icon) {
        scaffold_->setLeadingIcon(frame_.icon(QColor::fromRgba(AppColors::primary)));
    }
    if (frame_.backTo) {
        // The back arrow is there only with a `backTo`, which goBack uses as its last resort.
        scaffold_->setOnBack([this] { goBack(); });
        // Full-window pages name their way back "backButton", as the application looks for it.
        if (auto* back =
                scaffold_->hero()->findChild<QAbstractButton*>(QStringLiteral("heroBack"))) {
            back->setObjectName(QStringLiteral("backButton"));
        }
    }
    actions_ = new QWidget;
    actions_->setObjectName(frame_.actionsName);
    actionsLayout_ = new QHBoxLayout(actions_);
    actionsLayout_->setContentsMargins(0, 0, 0, 0);
    actionsLayout_->setSpacing(8);
    if (frame_.create) {
        const ListScreenCreate& create = *frame_.create;
        create_ = new HeroActionButton(AppIcons::icon(AppIcon::add, Qt::white), create.text);
        create_->setObjectName(create.objectName);
        create_->setEmphasized(true);
        create_->setToolTips(create.text, listScreenBusyText());
        connect(create_, &QToolButton::clicked, this, [this] {
            // The button exists only when frame_.create does, so the dereference holds at the time
            // of the click.
            if (frame_.create->run) {
                frame_.create->run();
            }
        });
        actionsLayout_->addWidget(create_);
        if (create.floatingWhenNarrow) {
            // Its parent is the screen and not the action row, and no layout holds it: placeCreate
            // moves it by hand and raises it over the page.
            floating_ = new QPushButton(AppIcons::icon(AppIcon::add, Qt::white), QString(), this);
            floating_->setObjectName(create.objectName + QStringLiteral("Floating"));
            floating_->setProperty("variant", QStringLiteral("fab"));
            floating_->setIconSize(QSize(24, 24));
            floating_->setFixedSize(kListScreenFloatingSize, kListScreenFloatingSize);
            floating_->setToolTip(create.text);
            floating_->setAccessibleName(create.text);
            floating_->setCursor(Qt::PointingHandCursor);
            floating_->setVisible(false);
            connect(floating_, &QPushButton::clicked, this, [this] {
                if (frame_.create->run) {
                    frame_.create->run();
                }
            });
        }
    }
    // One seam for the tools below, so that their messages take the same way as the screen's own.
    // The local name hides the method, hence `this->notice` inside.
    const ScreenNotice notice = [this](const QString& text, bool error) {
        this->notice(text, error);
    };
    if (frame_.referentialFiles) {
        const ListScreenReferentialFiles& files = *frame_.referentialFiles;
        // These actions put their buttons into the same row. Flows given by the page win;
        // otherwise they are derived from its calls and words.
        files_ = std::make_unique<ReferentialFileActions>(
            actionsLayout_, this,
            files.flows ? *files.flows : ReferentialFileActions::flowsOf(files.calls, files.words),
            files.words,
            ReferentialFileActions::Seams{files.picker, files.showReport, files.save, files.clock,
                                          notice, [this] { reload(); },
                                          [this] {
                                              renderActions();
                                          }});
    }
    if (frame_.exportMenu) {
        // Works on a copy, and fills in the screen's notice only where the page gave none.
        FileExport::Dependencies exporting = frame_.exportMenu->exporter;
        if (!exporting.notice) {
            exporting.notice = notice;
        }
        exportMenu_ =
            new ExportMenuButton(frame_.exportMenu->choices, new FileExport(std::move(exporting)));
        // The button's text also serves as its tooltip when the page gives no other.
        const QString text = frame_.exportMenu->text.isEmpty() ? l10n().twin(u"Exporter", u"Export")
                                                               : frame_.exportMenu->text;
        exportMenu_->setTexts(
            text, frame_.exportMenu->toolTip.isEmpty() ? text : frame_.exportMenu->toolTip);
        applyExportDialog();
        actionsLayout_->addWidget(exportMenu_);
    }
    if (frame_.importMenu) {
        FileImport::Dependencies importing = frame_.importMenu->importer;
        if (!importing.notice) {
            importing.notice = notice;
        }
        // By default a finished upload reloads the list, so that the imported items appear. A page
        // with its own `uploaded` takes over that duty.
        if (!importing.uploaded) {
            importing.uploaded = [this] {
                reload();
            };
        }
        importMenu_ = new ImportMenuButton(new FileImport(std::move(importing)),
                                           frame_.importMenu->texts, frame_.importMenu->icon);
        // isBusy() counts a running import, so the other buttons must be drawn again when it
        // starts and when it ends.
        connect(importMenu_->importer(), &FileImport::busyChanged, this,
                [this] { renderActions(); });
        actionsLayout_->addWidget(importMenu_);
    }
    scaffold_->setActions(actions_);
}

// choices_ is filled in the order of frame_.filters and keeps the same indexes. showWideFilters
// and showStatus walk both lists together, so a filter without a choice would shift all that
// follow it.
void ListScreenBase::buildFilters() {
    filterBar_ = new FilterBar(frame_.searchHint, nullptr, frame_.searchPause);
    for (qsizetype i = 0; i < frame_.filters.size(); ++i) {
        const ListFilter& filter = frame_.filters[i];
        FilterChoice* choice =
            filterBar_->addChoice(new FilterChoice(filter.allText, filter.options));
        choice->setToolTip(filter.label);
        choice->box()->setAccessibleDescription(filter.label);
        // Captures the index and looks the filter up in frame_ when the value changes. The page's
        // `write` is the only thing called: the choice shown afterwards comes back through `read`
        // in showStatus.
        choice->setOnChanged([this, i](const std::optional<QVariant>& value) {
            if (frame_.filters[i].write) {
                frame_.filters[i].write(value);
            }
        });
        choices_.append(choice);
    }
    filterBar_->setOnSearch([this](const QString& text) {
        if (feed_.search) {
            feed_.search(text);
        }
    });
    filterBar_->setOnReset([this] {
        if (feed_.reset) {
            feed_.reset();
        }
    });
    // The bar is kept, hidden and owned by the screen, because showStatus calls it without testing
    // for null.
    if (frame_.searchHint.isEmpty() && frame_.filters.isEmpty()) {
        // Nothing to search or filter (the stores): no bar.
        filterBar_->setParent(this);
        filterBar_->hide();
        return;
    }
    connect(scaffold_, &ListPageScaffold::desktopChanged, this, [this] { showWideFilters(); });
    showWideFilters();
    if (!frame_.chips) {
        scaffold_->setFilterBar(filterBar_);
        return;
    }
    const ListFilter& filter = frame_.chips->filter;
    chipRow_ = new FilterChipRow(filter.allText, filter.options);
    chipRow_->setToolTip(filter.label);
    chipRow_->setAccessibleName(filter.label);
    chipRow_->setOnChosen([this](const std::optional<QVariant>& value) {
        const ListFilter& chips = frame_.chips->filter;
        const std::optional<QVariant> shown = chips.read ? chips.read() : std::nullopt;
        // Two absent values are the same, an absent and a present one differ, and two present ones
        // are compared as text, so 3 and "3" are the same. The `!value` test comes before the
        // dereference and protects both sides, since by then both are present or both absent.
        const bool same = shown.has_value() == value.has_value() &&
                          (!value || shown->toString() == value->toString());
        // Choosing the shown chip again reloads when the page asks for it and does nothing
        // otherwise. Only a different chip is written, so `write` is not called with the value
        // already in force.
        if (same && frame_.chips->chosenAgainReloads) {
            reload();
        } else if (!same && chips.write) {
            chips.write(value);
        }
    });
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(filterBar_);
    layout->addWidget(chipRow_);
    scaffold_->setFilterBar(column);
}

// Changes visibility alone. A filter hidden on a narrow window keeps its value and goes on
// narrowing the list.
void ListScreenBase::showWideFilters() {
    const bool desktop = scaffold_->isDesktop();
    for (qsizetype i = 0; i < choices_.size(); ++i) {
        if (frame_.filters[i].wideOnly) {
            choices_[i]->setVisible(desktop);
        }
    }
}

// Without a selection in the frame nothing is made, and selectionBar_, bulk_ and the selection's
// buttons stay null.
void ListScreenBase::buildSelection() {
    if (!frame_.selection) {
        return;
    }
    const ListScreenSelection& spec = *frame_.selection;
    bulk_ = new BulkRunner(&selection_, this);
    std::function<QString(int)> countText = spec.countText;
    if (!countText) {
        // The usual words, used when the page gives none: 3 ticked items read "3 selected" in
        // English.
        countText = [](int count) {
            return QString::number(count) + l10n().twin(u" sélectionné(s)", u" selected");
        };
    }
    selectionBar_ = new SelectionBar(&selection_, std::move(countText));
    // The keys are asked for through pageKeys at the moment they are needed, so the button follows
    // the page shown. In ListScreen these are the keys of the items that can be ticked.
    selectAll_ = selectionBar_->addSelectAll(
        AppIcons::icon(AppIcon::checkCircle, &ColorScheme::onPrimaryContainer),
        [this] { return pageKeys(); });
    if (spec.pdf) {
        const ListScreenSelection::Pdf& pdf = *spec.pdf;
        // The download reads selection_ when the export runs, not now, so it covers what is ticked
        // at that time.
        selectionExport_ = new FileExport(
            {[this](ExportFormat) { return frame_.selection->pdf->download(selection_.keys()); },
             pdf.fileBase, pdf.clock, pdf.texts,
             [this](const QString& text, bool error) { notice(text, error); }, pdf.save},
            this);
        selectionPdf_ = selectionBar_->addAction(
            AppIcons::icon(AppIcon::pdfFile, &ColorScheme::error),
            l10n().twin(u"Exporter la sélection en PDF", u"Export selection as PDF"),
            [this] { exportSelection(); }, true);
        // One export at a time: the selection's and the hero's menu wait for each other.
        connect(selectionExport_, &FileExport::busyChanged, this, [this] {
            renderSelectionExport();
            renderActions();
        });
        if (exportMenu_) {
            connect(exportMenu_->exporter(), &FileExport::busyChanged, this,
                    [this] { renderSelectionExport(); });
        }
    }
    if (spec.removal) {
        selectionDelete_ = selectionBar_->addAction(
            AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
            spec.removal->text.isEmpty()
                ? l10n().twin(u"Supprimer la sélection", u"Delete selection")
                : spec.removal->text,
            [this] { deleteSelection(); }, true);
    }
    // The tooltip repeats the text because renderActions takes the text off the buttons on a
    // narrow window.
    for (QToolButton* button : selectionBar_->actions()) {
        button->setToolTip(button->text());
    }
    // While a bulk run goes, the whole bar is busy.
    connect(bulk_, &BulkRunner::runningChanged, selectionBar_, &SelectionBar::setBusy);
    connect(&selection_, &ListSelection::changed, this, [this] {
        selectionBar_->refreshSelectAll();
        showSelectionBar();
    });
    // Only a selection of the table's alone depends on the window's width, so the others need no
    // such connection.
    if (!spec.inCards) {
        connect(scaffold_, &ListPageScaffold::desktopChanged, this, [this] { showSelectionBar(); });
    }
    scaffold_->setSelectionBar(selectionBar_);
    showSelectionBar();
}

// Needs frame_.selection, which holds for its callers: they are set up in buildSelection after its
// test. It hides the bar without touching selection_. With 2 items ticked in the table only,
// narrowing the window hides the bar and widening it brings it back with both.
void ListScreenBase::showSelectionBar() {
    // Shown only while something is ticked (the frame shows a bar when it is placed), and for a
    // selection of the table's only beside the table.
    selectionBar_->setVisible(!selection_.isEmpty() &&
                              (frame_.selection->inCards || scaffold_->isDesktop()));
}

void ListScreenBase::renderSelectionExport() {
    // Either exporter holds the button, the hero's included. A bulk run still going keeps it
    // disabled even when an export ends meanwhile.
    const bool exporting = (selectionExport_ && selectionExport_->isBusy()) ||
                           (exportMenu_ && exportMenu_->exporter()->isBusy());
    if (selectionPdf_) {
        selectionPdf_->setEnabled(!exporting && !(bulk_ && bulk_->isRunning()));
    }
}

// An index out of range, negative included, gives null.
FilterChoice* ListScreenBase::filterChoice(int index) const {
    return index >= 0 && index < choices_.size() ? choices_[index] : nullptr;
}

HeroActionButton* ListScreenBase::templateButton() const {
    return files_ ? files_->templateButton() : nullptr;
}

HeroActionButton* ListScreenBase::importButton() const {
    return files_ ? files_->importButton() : nullptr;
}

// The referential files' importer comes before the import menu's; null when the page has neither.
FileImport* ListScreenBase::importer() const {
    if (files_) {
        return files_->importer();
    }
    return importMenu_ ? importMenu_->importer() : nullptr;
}

// Answers to the names that selectionActionNames lists. Null for an unknown name, and also for a
// button the frame did not ask for.
QToolButton* ListScreenBase::selectionButton(const QString& name) const {
    if (name == QStringLiteral("selectAll")) {
        return selectAll_;
    }
    if (name == QStringLiteral("pdf")) {
        return selectionPdf_;
    }
    return name == QStringLiteral("delete") ? selectionDelete_ : nullptr;
}

ExportMenuButton* ListScreenBase::exportButton() const {
    return files_ ? files_->exportButton() : exportMenu_;
}

// Goes by the frame and the permissions, not by what is on the screen: the names are the same
// while the bar is hidden because nothing is ticked.
QStringList ListScreenBase::selectionActionNames() const {
    QStringList names;
    if (!frame_.selection) {
        return names;
    }
    names.append(QStringLiteral("selectAll"));
    if (frame_.selection->pdf && may(frame_.selection->pdf->permission)) {
        names.append(QStringLiteral("pdf"));
    }
    if (frame_.selection->removal && may(frame_.selection->removal->permission)) {
        names.append(QStringLiteral("delete"));
    }
    return names;
}

QStringList ListScreenBase::shownColumnTitles() const {
    return content_ ? content_->table()->shownTitles() : QStringList();
}

// An empty permission allows everyone, and the abilities are then not asked at all.
bool ListScreenBase::may(const QString& permission) const {
    return permission.isEmpty() || frame_.abilities.allows(permission);
}

// Covers the page's own work and a running import. Exports are left out: they hold only the export
// buttons, in renderActions and renderSelectionExport.
bool ListScreenBase::isBusy() const {
    const FileImport* importing = importer();
    return (frame_.busy && frame_.busy()) || (importing && importing->isBusy());
}

// Needs buildFrame first, which makes views_. Adding the view does not show it, as the scaffold is
// already the current one; showStandIn does.
void ListScreenBase::setStandIn(QWidget* view) {
    standIn_ = view;
    views_->addWidget(view);
}

void ListScreenBase::showStandIn(bool shown) {
    views_->setCurrentWidget(shown && standIn_ ? standIn_ : static_cast<QWidget*>(scaffold_));
}

bool ListScreenBase::showsStandIn() const {
    return standIn_ && views_->currentWidget() == standIn_;
}

void ListScreenBase::reload() {
    if (feed_.load) {
        feed_.load();
    }
}

void ListScreenBase::notice(const QString& text, bool error) const {
    if (frame_.notice) {
        frame_.notice(text, error);
    }
}

// Without a channel for queued writes the text is said as an ordinary notice, not marked as an
// error.
void ListScreenBase::queuedNotice(const QString& text) const {
    if (frame_.queuedNotice) {
        frame_.queuedNotice(text);
    } else {
        notice(text, false);
    }
}

// The timings serve two places, the confirmed writes and the export's dialog. The dialog holds its
// own copy of the options, so it has to be set again.
void ListScreenBase::setProgressTimings(SaveProgressTimings timings) {
    confirmed_.setTimings(timings);
    applyExportDialog();
}

void ListScreenBase::applyExportDialog() {
    if (!exportMenu_ || !frame_.exportMenu->dialog) {
        return;
    }
    SaveProgressOptions options = frame_.exportMenu->dialog->options;
    // The timings come from confirmed_ and replace any that the page put in its dialog options.
    options.timings = confirmed_.timings();
    exportMenu_->setProgressDialog(std::move(options), frame_.exportMenu->dialog->successPrefix);
}

void ListScreenBase::exportSelection() {
    // selectionExport_ exists only when the selection has a `pdf`, so testing it first makes the
    // dereference after it valid. The permission is asked again at the click.
    if (selectionExport_ && !selection_.isEmpty() && may(frame_.selection->pdf->permission)) {
        selectionExport_->run(ExportFormat::pdf);
    }
}

// Takes one of three ways: without progress (a question if there is one, the run, a notice), with
// progress after a question, or with progress straight away. Returns without a word when nothing
// is ticked, the permission is missing or a run is already going.
QCoro::Task<void> ListScreenBase::deleteSelection() {
    if (!frame_.selection || !frame_.selection->removal) {
        co_return;
    }
    // A copy, kept in the coroutine's own frame: the screen, and frame_ with it, can be destroyed
    // while the coroutine waits.
    const ListScreenSelection::Removal removal = *frame_.selection->removal;
    const int count = selection_.count();
    if (count == 0 || !may(removal.permission) || bulk_->isRunning()) {
        co_return;
    }
    // Becomes null when the screen is destroyed. It must be tested after each co_await before a
    // member is touched.
    QPointer<ListScreenBase> self(this);
    BulkOutcome outcome;
    if (!removal.withProgress) {
        // The report in a notice, after the question when there is one.
        if (removal.question) {
            const ConfirmSeam confirm = confirmed_.confirm();
            const bool yes = co_await confirm(this, removal.question(count));
            // A "no" leaves the items ticked.
            if (!self || !yes) {
                co_return;
            }
        }
        BulkRunner* runner = self->bulk_;
        outcome = co_await runner->run(removal.remove);
        if (!self) {
            co_return;  // the keys not yet sent stay unsent
        }
        if (outcome.tried() > 0) {
            // One notice for the whole run, marked as an error as soon as one item failed: 5 tried
            // with 1 failed is an error, 5 with none is not.
            self->notice(removal.texts.message(outcome), outcome.failed > 0);
        }
    } else if (removal.question) {
        outcome = co_await confirmed_.runBulk(this, removal.question(count), bulk_, removal.remove,
                                              removal.texts, removal.options);
    } else {
        outcome = co_await confirmed_.runSelected(this, bulk_, removal.remove, removal.texts,
                                                  removal.options);
    }
    // The ticks go only when the page wants it and at least one item was tried, so a run that sent
    // nothing keeps the selection for another attempt.
    if (self && removal.clearsAfterRun && outcome.tried() > 0) {
        self->selection_.clear();
    }
}

// One key at a time; nullopt frees the list. The row actions read busyKey() when they are drawn,
// so abilitiesChanged is called to have the rows and cards drawn again with the ring and the
// waiting buttons.
void ListScreenBase::setBusyKey(std::optional<ListKey> key) {
    busyKey_ = key;
    abilitiesChanged();
}

// Shows each button to those who may use it, then lets the derived class redo its columns and
// card. It hides widgets and does not destroy them, so an ability gained later brings them back.
void ListScreenBase::applyAbilities() {
    bool anyAction = false;
    const auto show = [&anyAction](QWidget* widget, bool shown) {
        // A button that was not made is skipped and does not count as an action.
        if (widget) {
            widget->setVisible(shown);
            anyAction = anyAction || shown;
        }
    };
    if (files_) {
        const ListScreenReferentialFiles& files = *frame_.referentialFiles;
        show(files_->templateButton(), may(files.templatePermission));
        show(files_->importButton(), may(files.importPermission));
        show(files_->exportButton(), may(files.exportPermission));
    }
    if (exportMenu_) {
        show(exportMenu_, may(frame_.exportMenu->permission));
    }
    if (importMenu_) {
        show(importMenu_, may(frame_.importMenu->permission));
    }
    // Must be set before placeCreate, which uses it to decide whether the row stays. The create
    // button is not counted here, because it may float outside the row.
    otherActions_ = anyAction;
    placeCreate();
    // The empty view offers the creation to those who may create, if `inEmptyView` is set, and to
    // everybody with `emptyViewForEveryone`, whatever their permission.
    if (frame_.create && ((may(frame_.create->permission) && frame_.create->inEmptyView) ||
                          frame_.create->emptyViewForEveryone)) {
        empty_->setAction(
            frame_.create->text,
            [this] {
                if (frame_.create->run) {
                    frame_.create->run();
                }
            },
            AppIcons::icon(AppIcon::add, Qt::black));
    } else {
        // Replaces a button left from earlier abilities.
        empty_->setAction(QString(), nullptr);
    }
    if (selectionPdf_) {
        selectionPdf_->setVisible(may(frame_.selection->pdf->permission));
    }
    if (selectionDelete_) {
        selectionDelete_->setVisible(may(frame_.selection->removal->permission));
    }
    abilitiesChanged();
    renderActions();
}

void ListScreenBase::placeCreate() {
    const bool creates = frame_.create && may(frame_.create->permission);
    // Only a page that asked for a floating button has one; on the others the create button stays
    // in the hero at any width.
    const bool floats = floating_ && !ListPageScaffold::isDesktopOf(this);
    if (create_) {
        create_->setVisible(creates && !floats);
    }
    if (floating_) {
        floating_->setVisible(creates && floats);
        // Placed by its upper left corner. On a screen of 400 by 800 it goes to 400 - 56 - 24 =
        // 320 and 800 - 56 - 24 = 720. The position depends on the size, so resizeEvent comes back
        // here.
        floating_->move(width() - kListScreenFloatingSize - kListScreenFloatingMargin,
                        height() - kListScreenFloatingSize - kListScreenFloatingMargin);
        floating_->raise();
    }
    // An action row with nothing visible in it is hidden as a whole, so that it takes no room in
    // the hero.
    actions_->setVisible((creates && !floats) || otherActions_);
}

// Brings everything around the items into line with the feed. `empty` is about the items now
// shown, not the feed's total. A feed without a status counts as a default one.
void ListScreenBase::showStatus(bool empty) {
    const ListFeedStatus status = feed_.status ? feed_.status() : ListFeedStatus{};
    ListBodyState body;
    // Loading takes over the body only while there is nothing to show; reloading a filled list
    // leaves its rows in place.
    body.isLoading = status.isLoading && empty;
    // A failure over a list still shown leaves the list.
    if (status.error && empty && !status.isLoading) {
        body.error = *status.error;
    }
    body.isEmpty = empty;
    scaffold_->setBodyState(body);

    // The field keeps what is being typed; only another search (none after a reset) replaces it.
    filterBar_->followSearch(status.search);
    for (qsizetype i = 0; i < choices_.size(); ++i) {
        // The options go in before the value, so that the value is set against the new entries.
        if (frame_.filters[i].currentOptions) {
            listScreenShowOptions(choices_[i], frame_.filters[i].currentOptions());
        }
        if (frame_.filters[i].read) {
            choices_[i]->setValue(frame_.filters[i].read());
        }
    }
    if (chipRow_ && frame_.chips->filter.read) {
        chipRow_->setValue(frame_.chips->filter.read());
    }
    filterBar_->setResetVisible(status.filtered);
    if (pagination_) {
        pagination_->setPage(status.page, status.pages, status.total);
        pagination_->setVisible(!empty);
    }
    if (loadingMore_) {
        // A full load hides the spinner at the bottom, which stands for the next page only.
        loadingMore_->setVisible(status.isLoadingMore && !status.isLoading);
    }
    if (footnote_) {
        // footnote_ is made only when frame_.footnote is set, so the call is valid. An empty note,
        // or an empty list, hides the line.
        const QString note = frame_.footnote();
        footnote_->setText(note);
        footnote_->setVisible(!note.isEmpty() && !empty);
    }

    if (frame_.subtitleOf) {
        scaffold_->setSubtitle(frame_.subtitleOf());
    }
    const QList<ListPageHeroStat> stats = frame_.stats ? frame_.stats() : QList<ListPageHeroStat>();
    // The hero's figures are set again only when their number, a label or a value changed.
    // Different sizes settle it before the loop, which therefore never reads past the shorter
    // list.
    bool same = stats.size() == stats_.size();
    for (qsizetype i = 0; same && i < stats.size(); ++i) {
        same = stats[i].label == stats_[i].label && stats[i].value == stats_[i].value;
    }
    if (!same) {
        stats_ = stats;
        scaffold_->setStats(stats_);
    }
    if (selectionBar_) {
        selectionBar_->refreshSelectAll();
    }
    renderActions();
}

void ListScreenBase::renderActions() {
    // A resize can arrive before buildFrame has made the row.
    if (!actions_) {
        return;
    }
    // Measured on the screen's own width, apart from the scaffold's desktop test, so the labels
    // can go at another width than the table.
    const bool compact = width() < kCompactActionsWidth;
    const bool busy = isBusy();
    if (create_) {
        create_->setCompact(compact);
        create_->setBusy(busy);
    }
    if (files_) {
        const std::function<bool()>& importing = frame_.referentialFiles->importing;
        files_->render(compact, busy, importing && importing());
    }
    if (exportMenu_) {
        exportMenu_->setCompact(compact);
        // The list's export waits for any busy work and for the selection's export, the other half
        // of the rule that one export runs at a time.
        exportMenu_->setHeld(busy || (selectionExport_ && selectionExport_->isBusy()));
    }
    if (importMenu_) {
        importMenu_->setCompact(compact);
    }
    if (selectionBar_) {
        // On a narrow window the selection's actions show their icons alone.
        for (QToolButton* button : selectionBar_->actions()) {
            if (button != selectAll_) {
                button->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly
                                                   : Qt::ToolButtonTextBesideIcon);
            }
        }
    }
}

// Returns to the page beneath when there is one, and so to the state it was left in. A page opened
// directly has none, and goes to `backTo` instead.
void ListScreenBase::goBack() {
    Navigator* navigator = frame_.navigator;
    if (!navigator) {
        return;
    }
    if (navigator->canPop()) {
        navigator->pop();
    } else if (frame_.backTo) {
        navigator->go(*frame_.backTo);
    }
}

// Does nothing without a navigator. `extra` carries an object along with the location, such as the
// item that ListScreen::openItem hands to the edit form.
void ListScreenBase::push(const QString& location, std::any extra) const {
    if (frame_.navigator) {
        frame_.navigator->push(location, std::move(extra));
    }
}

void ListScreenBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // placeCreate uses actions_ without testing it, and a resize may come before it exists;
    // renderActions tests for itself.
    if (actions_) {
        placeCreate();
    }
    renderActions();
}
