#include "features/interventions/presentation/intervention_list_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "features/auth/domain/session_source.h"
#include "features/interventions/domain/intervention_abilities.h"
#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/intervention_paths.h"
#include "features/interventions/presentation/intervention_card.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "features/interventions/presentation/widgets/intervention_status_tabs.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "shared/kit/file_export.h"
#include "shared/kit/paged_list_binding.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Bind = PagedListBinding<Intervention, InterventionFilters>;
using Column = TableColumn<Intervention>;

constexpr QRgb kListOrange = 0xFFF77F00;
constexpr int kCutAt = 50;

QIcon engineering(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::engineering, colour);
}

// Every type and status chip, for their columns to show the widest whole: the text columns
// take what the table has left.
template <typename Enum, std::size_t N>
QList<ListChip> interventionChipsOf(const CodedValues<Enum, N>& values) {
    QList<ListChip> chips;
    for (const CodedValue<Enum>& row : values) {
        chips.append(codedChip(values, row.value));
    }
    return chips;
}

ListChip satisfactionChip(int stars) {
    return {QStringLiteral("\u2605 %1/5").arg(stars), InterventionColours::ofSatisfaction(stars)};
}

// A deletion as the save dialog and the bulk runner run it, holding the notifier until it ends:
// how it ended, for the dialog to say it.
QCoro::Task<Result<void>> deleteOne(std::shared_ptr<InterventionNotifier> notifier, int id) {
    Result<void> deleted = co_await notifier->deleteIntervention(id);
    co_return deleted;
}

// What deleting runs, built outside the page's coroutines (GCC 12 and capturing lambdas there).
SaveAction deleteAction(std::shared_ptr<InterventionNotifier> notifier, int id) {
    return [notifier, id] {
        return deleteOne(notifier, id);
    };
}

std::optional<QString> deleteFailureText(const Failure& refusal) {
    return l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") + refusal.message();
}

BulkRunner::Operation bulkDelete(std::shared_ptr<InterventionNotifier> notifier) {
    return [notifier](ListKey key) {
        return deleteOne(notifier, static_cast<int>(key));
    };
}

BulkTexts bulkTexts() {
    return {[](int ok) {
                return l10n()
                    .twin(u"%1 intervention(s) supprimée(s)", u"%1 intervention(s) deleted")
                    .arg(ok);
            },
            [](int ok, int ko) {
                return l10n()
                    .twin(u"%1 supprimées, %2 en échec", u"%1 deleted, %2 failed")
                    .arg(ok)
                    .arg(ko);
            }};
}

}  // namespace

InterventionListPage::InterventionListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    bulk_ = new BulkRunner(&selection_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(QStringLiteral("Interventions"), this);
    layout->addWidget(scaffold_);
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    buildHero();
    scaffold_->setFilterBar(buildFilters());
    buildSelectionBar();
    buildList();

    const std::shared_ptr<InterventionList> list = deps_.interventions->list();
    scaffold_->setFooter(
        Bind::pagination(l10n().twin(u"intervention(s)", u"intervention(s)"), list));
    scaffold_->setOnRetry([list] { list->reload(); });
    list->listen(this, [this](const InterventionList::State&) { render(); });
    deps_.interventions->listen(this, [this](const InterventionState&) { renderStats(); });
    if (deps_.session) {
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            applyRights();
        });
    }
    applyRights();
    render();
    renderStats();
    // The opening loads wait for the first frame and run side by side.
    QPointer<InterventionListPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        const std::shared_ptr<InterventionNotifier> notifier = self->deps_.interventions;
        notifier->loadInterventions();
        notifier->loadStats();
        notifier->loadToday();
    });
}

InterventionListPage::~InterventionListPage() = default;

bool InterventionListPage::canCreate() const {
    return session_ && session_->may(InterventionAbility::create);
}

bool InterventionListPage::canEdit() const {
    return session_ && session_->may(InterventionAbility::edit);
}

bool InterventionListPage::canDelete() const {
    return session_ && session_->may(InterventionAbility::remove);
}

void InterventionListPage::buildHero() {
    scaffold_->setSubtitle(
        l10n().twin(u"Suivi des interventions techniques", u"Technical intervention tracking"));
    scaffold_->setLeadingIcon(engineering(QColor(0x0B, 0x6E, 0x4F)));
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    FileExport::Dependencies exportDeps;
    const std::weak_ptr<InterventionNotifier> weak = deps_.interventions;
    exportDeps.download = [weak](ExportFormat format) -> QCoro::Task<Result<QByteArray>> {
        if (auto notifier = weak.lock()) {
            return notifier->exportInterventions(ExportFormats::code(format));
        }
        return []() -> QCoro::Task<Result<QByteArray>> {
            co_return fail(ServerFailure());
        }();
    };
    exportDeps.fileBase = QStringLiteral("interventions");
    exportDeps.clock = deps_.clock;
    exportDeps.texts.success = [](ExportFormat format, const QString&) {
        return format == ExportFormat::pdf
                   ? l10n().twin(u"Point des interventions exporté en PDF",
                                 u"Intervention overview exported as PDF")
                   : l10n().twin(u"Export CSV téléchargé", u"CSV export downloaded");
    };
    exportDeps.texts.failure = [](ExportFormat, const Failure& failure) {
        return l10n().twin(u"Erreur lors de l'export : ", u"Export error: ") + failure.message();
    };
    QPointer<InterventionListPage> self(this);
    exportDeps.notice = [self](const QString& text, bool error) {
        if (self) {
            self->showNotice(text, error);
        }
    };
    exportDeps.save = deps_.exportSave ? deps_.exportSave : FileExport::temporaryFolder();
    exporter_ = new FileExport(exportDeps);
    exportButton_ =
        new ExportMenuButton({{ExportFormat::pdf, QStringLiteral("PDF"),
                               l10n().twin(u"Point des interventions", u"Intervention overview")},
                              {ExportFormat::csv, QStringLiteral("CSV"),
                               l10n().twin(u"Virgule séparée", u"Comma separated")}},
                             exporter_);
    exportButton_->setTexts(QString(), l10n().twin(u"Exporter", u"Export"));
    row->addWidget(exportButton_);
    connect(exporter_, &FileExport::busyChanged, this, [this] { render(); });

    newButton_ = new QPushButton(AppIcons::icon(AppIcon::add, Qt::white),
                                 l10n().twin(u"Nouvelle intervention", u"New intervention"));
    newButton_->setObjectName(QStringLiteral("newInterventionButton"));
    newButton_->setCursor(Qt::PointingHandCursor);
    newButton_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                       " border-radius: 10px; min-height: 40px; padding: 0 16px;"
                       " font-weight: 600; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(QColor::fromRgba(kListOrange).name(),
                 QColor::fromRgba(kListOrange).lighter(110).name()));
    connect(newButton_, &QPushButton::clicked, this, [this] {
        if (deps_.navigator) {
            deps_.navigator->push(InterventionPaths::create());
        }
    });
    row->addWidget(newButton_);
    scaffold_->setActions(actions);
    connect(scaffold_, &ListPageScaffold::desktopChanged, this, [this](bool desktop) {
        // On a narrow window the new-intervention control is its icon, its text the tooltip.
        newButton_->setText(desktop ? l10n().twin(u"Nouvelle intervention", u"New intervention")
                                    : QString());
        newButton_->setToolTip(l10n().twin(u"Nouvelle intervention", u"New intervention"));
    });
}

QWidget* InterventionListPage::buildFilters() {
    const std::shared_ptr<InterventionList> list = deps_.interventions->list();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    filterBar_ = new FilterBar(l10n().twin(u"Rechercher...", u"Search..."));
    statusChoice_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Tous", u"All"), codedOptions(interventionStatuses)));
    statusChoice_->setToolTip(l10n().twin(u"Statut", u"Status"));
    typeChoice_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Tous", u"All"), codedOptions(interventionTypes)));
    typeChoice_->setToolTip(QStringLiteral("Type"));
    Bind::search(filterBar_, list, &InterventionFilters::search);
    Bind::choice(statusChoice_, list, &InterventionFilters::statut);
    Bind::choice(typeChoice_, list, &InterventionFilters::type);
    Bind::reset(filterBar_, list, [](const InterventionFilters& f) { return f.isActive(); });
    column->addWidget(filterBar_);

    tabs_ = new InterventionStatusTabs;
    const std::weak_ptr<InterventionList> weak = list;
    tabs_->setOnChosen([weak](const std::optional<QString>& statut) {
        auto l = weak.lock();
        if (!l) {
            return;
        }
        // The chip already chosen loads again.
        if (l->state().filters.statut == statut) {
            l->reload();
            return;
        }
        l->updateFilters([&statut](InterventionFilters& f) { f.statut = statut; });
    });
    list->watch(tabs_,
                [this](const InterventionList::State& s) { tabs_->setValue(s.filters.statut); });
    column->addWidget(tabs_);
    return box;
}

void InterventionListPage::buildSelectionBar() {
    selectionBar_ = new SelectionBar(&selection_, [](int n) {
        return QString::number(n) + l10n().twin(u" sélectionné(s)", u" selected");
    });
    selectAll_ = selectionBar_->addSelectAll(
        AppIcons::icon(AppIcon::checkCircle, &ColorScheme::onPrimaryContainer),
        [this] { return model_->checkableKeys(); });
    selectionPdf_ = selectionBar_->addAction(
        AppIcons::icon(AppIcon::pdfFile, &ColorScheme::error),
        l10n().twin(u"Exporter la sélection en PDF", u"Export selection as PDF"),
        [this] { exportSelection(); }, true);
    selectionDelete_ = selectionBar_->addAction(
        AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
        l10n().twin(u"Supprimer la sélection", u"Delete selection"),
        [this] { confirmDeleteMany(); }, true);
    // Icons with their texts as tooltips, so the bar fits a narrow window.
    for (QToolButton* button : {selectionPdf_, selectionDelete_}) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(button->text());
    }
    connect(&selection_, &ListSelection::changed, this, [this] { render(); });
    connect(bulk_, &BulkRunner::runningChanged, selectionBar_, &SelectionBar::setBusy);
    scaffold_->setSelectionBar(selectionBar_);
    // The frame shows the bars it is given; this one shows only while something is ticked.
    selectionBar_->setVisible(!selection_.isEmpty());
}

void InterventionListPage::buildList() {
    model_ = new ListModel<Intervention>(
        [](const Intervention& i) { return ListKey(i.id.value_or(0)); }, this);
    const RowAction<Intervention> view{
        {AppIcons::icon(AppIcon::visibility, Qt::black),
         l10n().twin(u"Voir la fiche", u"View details"), &ColorScheme::primary},
        [this](const Intervention& i) {
            open(i);
        }};
    const RowAction<Intervention> editAction{
        {AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
         &ColorScheme::primary},
        [this](const Intervention& i) { edit(i); },
        [this](const Intervention&) {
            return canEdit();
        }};
    const RowAction<Intervention> remove{
        {AppIcons::icon(AppIcon::deleteOutline, Qt::black), l10n().twin(u"Supprimer", u"Delete"),
         &ColorScheme::error},
        [this](const Intervention& i) { confirmDelete(i); },
        [this](const Intervention&) {
            return canDelete();
        }};
    model_->setColumns({
        Column::check(),
        Column::text(QStringLiteral("DATE"), {0, 98},
                     [](const Intervention& i) { return InterventionCard::day(i); }),
        Column::chip(QStringLiteral("TYPE"),
                     {0, ListCellDelegate::chipColumnWidth(interventionChipsOf(interventionTypes))},
                     [](const Intervention& i) { return codedChip(interventionTypes, i.type); }),
        Column::chip(
            l10n().twin(u"STATUT", u"STATUS"),
            {0, ListCellDelegate::chipColumnWidth(interventionChipsOf(interventionStatuses))},
            [](const Intervention& i) { return codedChip(interventionStatuses, i.statut); }),
        Column::text(QStringLiteral("DESCRIPTION"), {3, 130},
                     [](const Intervention& i) { return i.description; }),
        Column::text(l10n().twin(u"TECHNICIEN", u"TECHNICIAN"), {2, 104},
                     [](const Intervention& i) { return i.technicienComplet(); }),
        Column::text(
            QStringLiteral("STRUCT."), {2, 84},
            [](const Intervention& i) { return i.structureNom.value_or(QString()); }, true),
        Column::text(l10n().twin(u"DURÉE", u"DURATION"), {0, 66},
                     [](const Intervention& i) { return i.dureeFormatted(); }),
        Column::chip(QStringLiteral("SAT."),
                     {0, ListCellDelegate::chipColumnWidth({satisfactionChip(5)})},
                     [](const Intervention& i) {
                         if (!i.satisfaction) {
                             return ListChip{};
                         }
                         return satisfactionChip(*i.satisfaction);
                     }),
        Column::actions(QStringLiteral("ACTIONS"), {0, 112}, {view, editAction, remove}),
    });
    ListCardSpec<Intervention> card;
    card.content = [](const Intervention& i) {
        return InterventionCard::content(l10n(), i);
    };
    card.actions = {remove};
    card.height = 136;
    model_->setCard(card);
    model_->setCheckable([](const Intervention& i) { return i.id.has_value(); });
    model_->setOnOpen([this](const Intervention& i) { open(i); });
    model_->setSelection(&selection_);
    content_ = new ListContent(model_);
    scaffold_->setContent(content_);

    auto* empty =
        new PremiumEmptyState(PremiumEmptyStateType::empty, engineering(Qt::black),
                              l10n().twin(u"Aucune intervention trouvée", u"No intervention found"),
                              l10n().twin(u"Planifiez une intervention pour commencer",
                                          u"Schedule an intervention to get started"));
    scaffold_->setEmptyState(empty);
}

void InterventionListPage::applyRights() {
    newButton_->setVisible(canCreate());
    selectionDelete_->setVisible(canDelete());
    model_->refresh();
}

void InterventionListPage::render() {
    const InterventionList::State& s = deps_.interventions->list()->state();
    model_->setItems(s.items);
    ListBodyState body;
    body.isLoading = s.isLoading;
    // A failure over a list still shown leaves the list.
    if (s.error && s.items.isEmpty()) {
        body.error =
            s.error->message().isEmpty() ? failureMessage(l10n(), *s.error) : s.error->message();
    }
    body.isEmpty = s.items.isEmpty();
    scaffold_->setBodyState(body);

    selectionBar_->refreshSelectAll();
    selectionPdf_->setEnabled(!exporter_->isBusy() && !bulk_->isRunning());
}

void InterventionListPage::renderStats() {
    const InterventionState& s = deps_.interventions->state();
    if (s.isStatsLoading || !s.stats) {
        scaffold_->setStats({});
        return;
    }
    QList<ListPageHeroStat> stats{
        {engineering(Qt::white), QStringLiteral("Total"), QString::number(s.stats->total)},
        {AppIcons::icon(AppIcon::schedule, Qt::white), l10n().twin(u"En cours", u"In progress"),
         QString::number(s.stats->inProgressCount())},
        {AppIcons::icon(AppIcon::checkCircle, Qt::white), l10n().twin(u"Terminées", u"Completed"),
         QString::number(s.stats->completedCount())},
    };
    if (!s.todayInterventions.isEmpty()) {
        stats.append({ShellIcons::icon(ShellGlyph::calendarMonth, Qt::white), QString(),
                      QString::number(s.todayInterventions.size()) +
                          l10n().twin(u" aujourd'hui", u" today")});
    }
    scaffold_->setStats(stats);
}

void InterventionListPage::exportSelection() {
    QList<int> ids;
    for (const ListKey key : selection_.keys()) {
        ids.append(static_cast<int>(key));
    }
    const std::weak_ptr<InterventionNotifier> weak = deps_.interventions;
    exporter_->run(
        ExportFormat::pdf,
        [weak, ids](ExportFormat format) -> QCoro::Task<Result<QByteArray>> {
            if (auto notifier = weak.lock()) {
                return notifier->exportInterventions(ExportFormats::code(format), ids);
            }
            return []() -> QCoro::Task<Result<QByteArray>> {
                co_return fail(ServerFailure());
            }();
        },
        QStringLiteral("interventions_selection"));
}

void InterventionListPage::showNotice(const QString& text, bool error) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::success);
    }
}

void InterventionListPage::open(const Intervention& intervention) {
    if (deps_.navigator && intervention.id) {
        deps_.navigator->push(InterventionPaths::detail(*intervention.id));
    }
}

void InterventionListPage::edit(const Intervention& intervention) {
    if (deps_.navigator && intervention.id) {
        deps_.navigator->push(InterventionPaths::edit(*intervention.id), intervention);
    }
}

ConfirmQuestion InterventionListPage::deleteQuestion(const Intervention& intervention) {
    QString description = intervention.description;
    if (description.size() > kCutAt) {
        description = description.left(kCutAt) + QStringLiteral("...");
    }
    return {l10n().twin(u"Supprimer cette intervention ?", u"Delete this intervention?"),
            l10n().twin(u"L'intervention \"", u"Intervention \"") + description +
                l10n().twin(u"\" sera supprimée.", u"\" will be deleted."),
            l10n().twin(u"Supprimer", u"Delete")};
}

QCoro::Task<void> InterventionListPage::confirmDelete(Intervention intervention) {
    if (!intervention.id) {
        co_return;
    }
    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    SaveProgressOptions options;
    options.refusalMessage = deleteFailureText;
    co_await confirmed_.run(
        this, deleteQuestion(intervention), deleteAction(notifier, *intervention.id),
        l10n().twin(u"Intervention supprimée", u"Intervention deleted"), options);
}

QCoro::Task<void> InterventionListPage::confirmDeleteMany() {
    const int count = selection_.count();
    if (count == 0) {
        co_return;
    }
    QPointer<InterventionListPage> self(this);
    const ConfirmQuestion question{
        l10n().twin(u"Supprimer %1 intervention(s) ?", u"Delete %1 intervention(s)?").arg(count),
        l10n().twin(u"Les interventions sélectionnées seront supprimées.",
                    u"The selected interventions will be deleted."),
        l10n().twin(u"Supprimer", u"Delete")};
    const BulkOutcome outcome = co_await confirmed_.runBulk(
        this, question, bulk_, bulkDelete(deps_.interventions), bulkTexts());
    if (self && outcome.tried() > 0) {
        self->selection_.clear();
    }
}
