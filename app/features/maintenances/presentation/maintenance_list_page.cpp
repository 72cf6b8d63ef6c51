#include "features/maintenances/presentation/maintenance_list_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/maintenances/domain/maintenance_abilities.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/presentation/maintenance_badges.h"
#include "features/maintenances/presentation/maintenance_card.h"
#include "features/maintenances/presentation/maintenance_filter_notifier.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "shared/kit/bulk_runner.h"
#include "shared/kit/write_run.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using Column = TableColumn<Maintenance>;

constexpr QRgb kOrange = 0xFFF77F00;

QIcon wrench(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::build, colour);
}

std::optional<QString> textOf(const std::optional<QVariant>& value) {
    if (!value || value->toString().isEmpty()) {
        return std::nullopt;
    }
    return value->toString();
}

std::optional<QVariant> variantOf(const std::optional<QString>& value) {
    if (!value) {
        return std::nullopt;
    }
    return QVariant(*value);
}

QString day(const Maintenance& job) {
    return MaintenanceCard::receptionDay(job);
}

// One deletion of a bulk run, holding the notifier until it ends; the runner counts one queued
// for later apart, and it leaves the selection like a done one.
QCoro::Task<Result<void>> bulkDeleteOne(std::shared_ptr<MaintenanceNotifier> notifier, int id) {
    Result<void> deleted = co_await notifier->deleteMaintenance(id);
    co_return deleted;
}

// What a bulk deletion runs for each key, built outside the page's coroutines (GCC 12 and
// capturing lambdas there).
BulkRunner::Operation bulkDelete(std::shared_ptr<MaintenanceNotifier> notifier) {
    return [notifier](ListKey key) {
        return bulkDeleteOne(notifier, static_cast<int>(key));
    };
}

// The deletions queued for later, told apart from those done.
QString bulkQueuedMessage(int done, int queued, int failed);

BulkTexts bulkTexts() {
    return {[](int ok) {
                return l10n()
                    .twin(u"%1 maintenance(s) supprimée(s)", u"%1 maintenance(s) deleted")
                    .arg(ok);
            },
            [](int ok, int ko) {
                return l10n()
                    .twin(u"%1 supprimées, %2 en échec", u"%1 deleted, %2 failed")
                    .arg(ok)
                    .arg(ko);
            },
            bulkQueuedMessage};
}

QString bulkQueuedMessage(int done, int queued, int failed) {
    const QString waiting =
        l10n()
            .twin(
                u"%1 suppression(s) mise(s) en file d'attente — elles seront faites au retour "
                u"en ligne.",
                u"%1 deletion(s) queued — they will be made when back online.")
            .arg(queued);
    if (done + failed == 0) {
        return waiting;
    }
    BulkOutcome others;
    others.succeeded = done;
    others.failed = failed;
    return bulkTexts().message(others) + QStringLiteral(" ; ") + waiting;
}

FileExport::Download exportOf(MaintenanceListPage::ExportDownload download,
                              std::weak_ptr<MaintenanceFilterNotifier> filters, QList<int> ids) {
    return [download, filters, ids](ExportFormat format) -> QCoro::Task<Result<QByteArray>> {
        MaintenanceExportRequest request{.format = ExportFormats::code(format), .ids = ids};
        if (ids.isEmpty()) {
            if (auto f = filters.lock()) {
                const MaintenanceFilterState& state = f->state();
                request.statut = state.statut;
                request.priorite = state.priorite;
                request.search = state.search;
            }
        }
        if (!download) {
            return []() -> QCoro::Task<Result<QByteArray>> {
                co_return fail(ServerFailure());
            }();
        }
        return download(std::move(request));
    };
}

}  // namespace

MaintenanceListPage::MaintenanceListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    bulk_ = new BulkRunner(&selection_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(QStringLiteral("Maintenances"), this);
    layout->addWidget(scaffold_);
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    buildHero();
    scaffold_->setFilterBar(buildFilters());
    buildSelectionBar();
    buildList();
    scaffold_->setFooter(buildFooter());
    scaffold_->setOnRetry([this] { reload(); });

    deps_.maintenances->listen(this, [this](const MaintenanceState&) { render(); });
    deps_.filters->watch(this, [this](const MaintenanceFilterState& f) {
        statusChoice_->setValue(variantOf(f.statut));
        priorityChoice_->setValue(variantOf(f.priorite));
        filterBar_->setResetVisible(f.statut || f.priorite || f.search);
        render();
    });
    // A search kept from an earlier visit still applies: the field shows it.
    filterBar_->setSearchText(deps_.filters->state().search.value_or(QString()));
    if (deps_.session) {
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            applyRights();
        });
    }
    connect(scaffold_, &ListPageScaffold::desktopChanged, this, [this] { render(); });
    applyRights();
    render();
    // The list loads after the first frame.
    QPointer<MaintenanceListPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->reload();
        }
    });
}

MaintenanceListPage::~MaintenanceListPage() = default;

bool MaintenanceListPage::canCreate() const {
    return session_ && session_->may(MaintenanceAbility::create);
}

bool MaintenanceListPage::canEdit() const {
    return session_ && session_->may(MaintenanceAbility::edit);
}

bool MaintenanceListPage::canDelete() const {
    return session_ && session_->may(MaintenanceAbility::remove);
}

void MaintenanceListPage::reload() {
    deps_.maintenances->loadMaintenances();
}

void MaintenanceListPage::buildHero() {
    scaffold_->setSubtitle(l10n().twin(u"Gestion des réparations et interventions techniques",
                                       u"Repair and technical intervention management"));
    scaffold_->setLeadingIcon(wrench(QColor(0x0B, 0x6E, 0x4F)));
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    FileExport::Dependencies exportDeps;
    exportDeps.download = exportOf(deps_.exportDownload, deps_.filters, {});
    exportDeps.fileBase = QStringLiteral("maintenances");
    exportDeps.clock = deps_.clock;
    exportDeps.texts.success = [](ExportFormat format, const QString&) {
        return format == ExportFormat::pdf
                   ? l10n().twin(u"Point des maintenances exporté en PDF",
                                 u"Maintenance overview exported as PDF")
                   : l10n().twin(u"Export CSV téléchargé", u"CSV export downloaded");
    };
    exportDeps.texts.failure = [](ExportFormat, const Failure& failure) {
        const QString text =
            failure.message().isEmpty() ? failureMessage(l10n(), failure) : failure.message();
        return l10n().twin(u"Erreur lors de l'export : ", u"Export error: ") + text;
    };
    QPointer<MaintenanceListPage> self(this);
    exportDeps.notice = [self](const QString& text, bool error) {
        if (self) {
            self->showNotice(text, error);
        }
    };
    exportDeps.save = deps_.exportSave ? deps_.exportSave : FileExport::temporaryFolder();
    exporter_ = new FileExport(exportDeps);
    exportButton_ =
        new ExportMenuButton({{ExportFormat::pdf, QStringLiteral("PDF"),
                               l10n().twin(u"Point des maintenances", u"Maintenance overview")},
                              {ExportFormat::csv, QStringLiteral("CSV"),
                               l10n().twin(u"Virgule séparée", u"Comma separated")}},
                             exporter_);
    exportButton_->setTexts(QString(), l10n().twin(u"Exporter", u"Export"));
    row->addWidget(exportButton_);
    connect(exporter_, &FileExport::busyChanged, this, [this] { render(); });

    const QString newText = l10n().twin(u"Nouvelle maintenance", u"New maintenance");
    newButton_ = new QPushButton(AppIcons::icon(AppIcon::add, Qt::white), newText);
    newButton_->setObjectName(QStringLiteral("newMaintenanceButton"));
    newButton_->setCursor(Qt::PointingHandCursor);
    newButton_->setToolTip(newText);
    newButton_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                       " border-radius: 10px; min-height: 40px; padding: 0 16px;"
                       " font-weight: 600; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(QColor::fromRgba(kOrange).name(), QColor::fromRgba(kOrange).lighter(110).name()));
    connect(newButton_, &QPushButton::clicked, this, [this] {
        if (deps_.navigator) {
            deps_.navigator->push(MaintenancePaths::create());
        }
    });
    row->addWidget(newButton_);
    scaffold_->setActions(actions);
    connect(scaffold_, &ListPageScaffold::desktopChanged, this, [this, newText](bool desktop) {
        // On a narrow window the control is its icon, its text the tooltip.
        newButton_->setText(desktop ? newText : QString());
    });
    newButton_->setText(scaffold_->isDesktop() ? newText : QString());
}

QWidget* MaintenanceListPage::buildFilters() {
    filterBar_ = new FilterBar(l10n().twin(u"Rechercher...", u"Search..."));
    statusChoice_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Tous", u"All"), codedOptions(maintenanceStatuses)));
    statusChoice_->setToolTip(l10n().twin(u"Statut", u"Status"));
    priorityChoice_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Toutes", u"All"), codedOptions(maintenancePriorities)));
    priorityChoice_->setToolTip(l10n().twin(u"Priorité", u"Priority"));

    const std::weak_ptr<MaintenanceFilterNotifier> filters = deps_.filters;
    filterBar_->setOnSearch([this, filters](const QString& text) {
        if (auto f = filters.lock()) {
            f->setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
            reload();
        }
    });
    statusChoice_->setOnChanged([this, filters](const std::optional<QVariant>& value) {
        if (auto f = filters.lock()) {
            f->setStatut(textOf(value));
            reload();
        }
    });
    priorityChoice_->setOnChanged([this, filters](const std::optional<QVariant>& value) {
        if (auto f = filters.lock()) {
            f->setPriorite(textOf(value));
            reload();
        }
    });
    filterBar_->setOnReset([this, filters] {
        if (auto f = filters.lock()) {
            f->resetFilters();
            reload();
        }
    });
    return filterBar_;
}

void MaintenanceListPage::buildSelectionBar() {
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
    for (QToolButton* button : {selectionPdf_, selectionDelete_}) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(button->text());
    }
    connect(&selection_, &ListSelection::changed, this, [this] { render(); });
    connect(bulk_, &BulkRunner::runningChanged, selectionBar_, &SelectionBar::setBusy);
    scaffold_->setSelectionBar(selectionBar_);
    selectionBar_->setVisible(false);
}

void MaintenanceListPage::buildList() {
    model_ = new ListModel<Maintenance>(
        [](const Maintenance& m) { return ListKey(m.id.value_or(0)); }, this);
    const RowAction<Maintenance> view{
        {AppIcons::icon(AppIcon::visibility, Qt::black),
         l10n().twin(u"Voir la fiche", u"View details"), &ColorScheme::primary},
        [this](const Maintenance& m) {
            open(m);
        }};
    const RowAction<Maintenance> editAction{
        {AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
         &ColorScheme::primary},
        [this](const Maintenance& m) { edit(m); },
        [this](const Maintenance&) {
            return canEdit();
        }};
    const RowAction<Maintenance> remove{{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                                         l10n().twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                                        [this](const Maintenance& m) { confirmDelete(m); },
                                        [this](const Maintenance&) {
                                            return canDelete();
                                        }};
    model_->setColumns({
        Column::check(),
        Column::text(l10n().twin(u"N° REÇU", u"RECEIPT NO."), {2, 100},
                     [](const Maintenance& m) { return m.numeroRecu.value_or(QString()); }),
        Column::text(l10n().twin(u"ÉQUIPEMENT", u"EQUIPMENT"), {2, 80},
                     [](const Maintenance& m) { return m.equipementLabel(); })
            .withPlaceholder(l10n().twin(u"N/R", u"N/A")),
        Column::text(l10n().twin(u"DÉPOSANT", u"DEPOSITOR"), {2, 80},
                     [](const Maintenance& m) { return m.deposantNom; }),
        Column::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 120},
                     [](const Maintenance& m) { return codedChip(maintenanceStatuses, m.statut); }),
        Column::chip(l10n().twin(u"PRIORITÉ", u"PRIORITY"), {0, 96},
                     [](const Maintenance& m) {
                         return ListChip{MaintenanceBadges::priorityText(l10n(), m.priorite),
                                         ToneColours::of(maintenancePriorities.tone(m.priorite))};
                     }),
        Column::text(l10n().twin(u"TECHNICIEN", u"TECHNICIAN"), {2, 80},
                     [](const Maintenance& m) { return m.technicienFullName(); }),
        Column::twoLine(l10n().twin(u"AGENT QELT", u"QELT AGENT"), {2, 88},
                        [](const Maintenance& m) {
                            return ListTwoLine{m.agentQeltNom.value_or(QString()),
                                               m.agentQeltContact.value_or(QString()),
                                               std::nullopt};
                        }),
        Column::text(QStringLiteral("DATE"), {0, 92}, day),
        Column::actions(QStringLiteral("ACTIONS"), {0, 104}, {view, editAction, remove}),
    });
    ListCardSpec<Maintenance> card;
    card.paint = [](QPainter& painter, const QStyleOptionViewItem& option, const Maintenance& m) {
        MaintenanceCard::paint(painter, option, l10n(), m);
    };
    card.actions = {{{AppIcons::icon(AppIcon::info, Qt::black),
                      l10n().twin(u"Plus d'actions", u"More actions"), &ColorScheme::primary},
                     [this](const Maintenance& m) {
                         openCardMenu(m)->popup(QCursor::pos());
                     }}};
    card.actionRects = [](const QRect& box, const Maintenance&) {
        return QList<QRect>{MaintenanceCard::menuButtonRect(box)};
    };
    card.height = MaintenanceCard::kHeight;
    card.minWidth = MaintenanceCard::kMinWidth;
    model_->setCard(card);
    model_->setCheckable([](const Maintenance& m) { return m.id.has_value(); });
    model_->setOnOpen([this](const Maintenance& m) { open(m); });
    model_->setSelection(&selection_);
    content_ = new ListContent(model_);
    scaffold_->setContent(content_);

    auto* empty = new PremiumEmptyState(
        PremiumEmptyStateType::empty, AppIcons::icon(AppIcon::inbox, Qt::black),
        l10n().twin(u"Aucune maintenance trouvée", u"No maintenance found"),
        l10n().twin(u"Créez une nouvelle maintenance pour commencer",
                    u"Create a new maintenance to get started"));
    scaffold_->setEmptyState(empty);
}

QWidget* MaintenanceListPage::buildFooter() {
    footer_ = new QWidget;
    auto* column = new QVBoxLayout(footer_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Jobs read from the local cache while the server cannot answer say so.
    cacheNote_ = new QLabel(MaintenanceL10n::cacheNotice(l10n()));
    cacheNote_->setObjectName(QStringLiteral("maintenanceCacheNote"));
    cacheNote_->setProperty("textStyle", QStringLiteral("labelSmall"));
    cacheNote_->setAlignment(Qt::AlignCenter);
    cacheNote_->setVisible(false);
    column->addWidget(cacheNote_);
    const std::weak_ptr<MaintenanceFilterNotifier> filters = deps_.filters;
    pagination_ = new PaginationBar(QStringLiteral("maintenance(s)"), [this, filters](int page) {
        if (auto f = filters.lock()) {
            f->setPage(page);
            reload();
        }
    });
    column->addWidget(pagination_);
    return footer_;
}

void MaintenanceListPage::applyRights() {
    newButton_->setVisible(canCreate());
    selectionDelete_->setVisible(canDelete());
    model_->refresh();
}

void MaintenanceListPage::render() {
    const MaintenanceState& s = deps_.maintenances->state();
    model_->setItems(s.maintenances);
    ListBodyState body;
    body.isLoading = s.isLoading;
    // A failure over jobs still shown leaves them.
    if (s.error && s.maintenances.isEmpty()) {
        body.error = failureMessage(l10n(), *s.error);
    }
    body.isEmpty = s.maintenances.isEmpty();
    scaffold_->setBodyState(body);

    const int perPage = qMax(1, s.perPage);
    const int pages = (s.total + perPage - 1) / perPage;
    pagination_->setPage(deps_.filters->state().page, pages, s.total);
    footer_->setVisible(!s.isLoading);
    cacheNote_->setVisible(s.fromCache && !s.maintenances.isEmpty());

    // The selection belongs to the table: none on the narrow layout or while loading.
    selectionBar_->setVisible(scaffold_->isDesktop() && !selection_.isEmpty() && !s.isLoading);
    selectionBar_->refreshSelectAll();
    selectionPdf_->setEnabled(!exporter_->isBusy() && !bulk_->isRunning());
}

void MaintenanceListPage::exportSelection() {
    QList<int> ids;
    for (const ListKey key : selection_.keys()) {
        ids.append(static_cast<int>(key));
    }
    if (ids.isEmpty()) {
        return;
    }
    exporter_->run(ExportFormat::pdf, exportOf(deps_.exportDownload, deps_.filters, ids),
                   QStringLiteral("maintenances_selection"));
}

void MaintenanceListPage::showNotice(const QString& text, bool error) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::success);
    }
}

void MaintenanceListPage::open(const Maintenance& job) {
    if (deps_.navigator && job.id) {
        deps_.navigator->push(MaintenancePaths::detail(*job.id));
    }
}

void MaintenanceListPage::edit(const Maintenance& job) {
    if (deps_.navigator && job.id) {
        deps_.navigator->push(MaintenancePaths::edit(*job.id), job);
    }
}

QMenu* MaintenanceListPage::openCardMenu(const Maintenance& job) {
    QPointer<MaintenanceListPage> self(this);
    std::function<void()> onArchive;
    if (canDelete()) {
        onArchive = [self, job] {
            if (self) {
                self->confirmDelete(job);
            }
        };
    }
    return MaintenanceCard::menu(
        l10n(),
        [self, job] {
            if (self) {
                self->open(job);
            }
        },
        onArchive, this);
}

ConfirmQuestion MaintenanceListPage::deleteQuestion(const Maintenance& job) {
    const QString receipt = job.numeroRecu && !job.numeroRecu->isEmpty()
                                ? *job.numeroRecu
                                : l10n().twin(u"N/R", u"N/A");
    return {l10n().twin(u"Supprimer cette maintenance ?", u"Delete this maintenance?"),
            l10n()
                .twin(u"La maintenance %1 sera supprimée.", u"Maintenance %1 will be deleted.")
                .arg(receipt),
            l10n().twin(u"Supprimer", u"Delete")};
}

ConfirmQuestion MaintenanceListPage::deleteManyQuestion(int count) {
    return {l10n().twin(u"Supprimer %1 maintenance(s) ?", u"Delete %1 maintenance(s)?").arg(count),
            l10n().twin(u"Les maintenances sélectionnées seront supprimées.",
                        u"The selected maintenances will be deleted."),
            l10n().twin(u"Supprimer", u"Delete")};
}

QCoro::Task<void> MaintenanceListPage::confirmDelete(Maintenance job) {
    if (!job.id) {
        co_return;
    }
    QPointer<MaintenanceListPage> self(this);
    const ConfirmSeam confirm = confirm_;
    const bool yes = co_await confirm(this, deleteQuestion(job));
    if (!self || !yes) {
        co_return;
    }
    const std::shared_ptr<MaintenanceNotifier> notifier = deps_.maintenances;
    const Result<void> deleted = co_await notifier->deleteMaintenance(*job.id);
    if (!self) {
        co_return;
    }
    switch (writeEnding(deleted)) {
        case WriteEnding::stored:
            self->showNotice(l10n().twin(u"Maintenance supprimée", u"Maintenance deleted"), false);
            co_return;
        case WriteEnding::queued:
            // Queued, not failed: it is sent when the server is back.
            self->showNotice(MaintenanceL10n::deletionQueued(l10n()), false);
            co_return;
        case WriteEnding::refused:
            break;
    }
    self->showNotice(l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") +
                         failureMessage(l10n(), deleted.error()),
                     true);
}

QCoro::Task<void> MaintenanceListPage::confirmDeleteMany() {
    const int count = selection_.count();
    if (count == 0 || bulk_->isRunning()) {
        co_return;
    }
    QPointer<MaintenanceListPage> self(this);
    const ConfirmSeam confirm = confirm_;
    const bool yes = co_await confirm(this, deleteManyQuestion(count));
    if (!self || !yes) {
        co_return;
    }
    BulkRunner* runner = bulk_;
    const BulkOutcome outcome = co_await runner->run(bulkDelete(deps_.maintenances));
    if (!self) {
        co_return;  // the keys not yet sent stay unsent
    }
    self->selection_.clear();
    if (outcome.tried() > 0) {
        self->showNotice(bulkTexts().message(outcome), outcome.failed > 0);
    }
}
