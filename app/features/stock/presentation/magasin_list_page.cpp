#include "features/stock/presentation/magasin_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/app_colors.h"
#include "core/time/clock.h"
#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/stock_deletion.h"
#include "features/stock/presentation/stock_file_export.h"
#include "features/stock/presentation/stock_file_import.h"
#include "features/stock/presentation/stock_header_button.h"
#include "features/stock/presentation/stock_import_report_dialog.h"
#include "features/stock/stock_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/import_report_dialog.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_table_view.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

namespace {

using StoreColumn = TableColumn<StockMagasin>;

constexpr int kStoreCompactWidth = 1200;  // below: the header's buttons are icons alone
constexpr int kStoreFloatingSize = 56;
constexpr int kStoreFloatingMargin = 24;

QString storeBusyText() {
    return l10n().twin(u"Opération en cours…", u"Operation in progress…");
}

MagasinListPage::Permissions storePermissionsOf(const std::optional<UserSession>& session) {
    if (!session) {
        return {};
    }
    return {session->may(StockAbility::create), session->may(StockAbility::edit),
            session->may(StockAbility::remove), session->may(StockAbility::read)};
}

ListKey magasinKey(const StockMagasin& m) {
    return ListKey(m.id.value_or(0));
}

// "Région — adresse", each only when present.
QString storePlaceLine(const StockMagasin& m) {
    QStringList parts;
    if (m.region && !m.region->isEmpty()) {
        parts.append(*m.region);
    }
    if (m.adresse && !m.adresse->isEmpty()) {
        parts.append(*m.adresse);
    }
    return parts.join(QStringLiteral(" — "));
}

ListAvatar storeAvatar(const StockMagasin& m) {
    return ListAvatar{QString(), m.libelle.trimmed().left(2).toUpper(), QColor(0x0B6E4F), QColor()};
}

StockDeletion::Remove magasinRemoval(std::shared_ptr<MagasinNotifier> magasins, int id) {
    return [magasins, id] {
        return magasins->deleteMagasin(id);
    };
}

}  // namespace

MagasinListPage::MagasinListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("magasinListPage"));
    if (!deps_.save) {
        deps_.save = saveBytesToDownloads;
    }
    showReport_ = [](QWidget* parent, ImportReportView view) {
        return ImportReportDialog::showReport(parent, std::move(view));
    };
    importer_ = StockFileImport::create(
        StockFileImport::dependencies(deps_.magasins, &MagasinNotifier::importMagasins,
                                      &MagasinNotifier::downloadMagasinsTemplate,
                                      {l10n().twin(u"Importer les magasins", u"Import stores"),
                                       QStringLiteral("modele-import-magasins.xlsx")}),
        {this, [this](const QString& text, bool isError) { notify(text, isError); },
         [magasins = deps_.magasins] {
             magasins->loadMagasins();
             magasins->loadMagasinsStats();
         },
         [this] { return showReport_; }, deps_.save, [this] { layoutHeader(); }, deps_.filePicker});
    scaffold_ = new ListPageScaffold(l10n().twin(u"Magasins", u"Stores"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    scaffold_->setSubtitle(
        l10n().twin(u"Gestion des magasins de stock", u"Stock store management"));
    scaffold_->setLeadingIcon(ShellIcons::icon(ShellGlyph::store, QColor(0x0B6E4F), 32));
    const std::shared_ptr<MagasinNotifier> magasins = deps_.magasins;
    scaffold_->setOnRetry([magasins] { magasins->loadMagasins(); });
    scaffold_->setEmptyState(new PremiumEmptyState(
        PremiumEmptyStateType::empty, ShellIcons::icon(ShellGlyph::store, QColor(0x9E9E9E), 64),
        l10n().twin(u"Aucun magasin trouvé", u"No store found"),
        l10n().twin(u"Ajoutez un magasin pour commencer", u"Add a store to get started")));

    buildModel();
    buildHeader();

    // The row under the list while a further page comes.
    loadingMore_ = new QWidget;
    loadingMore_->setObjectName(QStringLiteral("loadingMoreRow"));
    auto* spinnerRow = new QHBoxLayout(loadingMore_);
    spinnerRow->setContentsMargins(0, 8, 0, 8);
    spinnerRow->addStretch(1);
    spinnerRow->addWidget(new BusyIndicator(20));
    spinnerRow->addStretch(1);
    scaffold_->setFooter(loadingMore_);
    loadingMore_->setVisible(false);

    floatingAdd_ = new QToolButton(this);
    floatingAdd_->setObjectName(QStringLiteral("floatingAddMagasin"));
    floatingAdd_->setIcon(AppIcons::icon(AppIcon::add, Qt::white));
    floatingAdd_->setIconSize(QSize(24, 24));
    floatingAdd_->setFixedSize(kStoreFloatingSize, kStoreFloatingSize);
    floatingAdd_->setToolTip(l10n().twin(u"Nouveau magasin", u"New store"));
    floatingAdd_->setCursor(Qt::PointingHandCursor);
    floatingAdd_->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 16px; }")
            .arg(QColor(AppColors::accent).name()));
    connect(floatingAdd_, &QToolButton::clicked, this, [this] { openForm(std::nullopt); });

    if (deps_.session) {
        const QPointer<MagasinListPage> self(this);
        deps_.session->watchSession(this, [self](const std::optional<UserSession>& s) {
            if (self) {
                self->applyPermissions(storePermissionsOf(s));
            }
        });
    } else {
        applyPermissions({});
    }
    deps_.magasins->watch(this, [this](const MagasinState& s) { showState(s); });
    layoutHeader();
}

MagasinListPage::~MagasinListPage() = default;

void MagasinListPage::buildModel() {
    model_ = new ListModel<StockMagasin>(magasinKey, this);
    const QPointer<MagasinListPage> self(this);
    const QList<RowAction<StockMagasin>> actions = {
        {{AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
          &ColorScheme::primary},
         [self](const StockMagasin& m) {
             if (self && self->permissions_.edit) {
                 self->openForm(m);
             }
         },
         [self](const StockMagasin&) {
             return self && self->permissions_.edit;
         }},
        {{AppIcons::icon(AppIcon::deleteOutline, Qt::black), l10n().twin(u"Supprimer", u"Delete"),
          &ColorScheme::error},
         [self](const StockMagasin& m) {
             if (self) {
                 self->deleteMagasin(m);
             }
         },
         [self](const StockMagasin&) {
             return self && self->permissions_.remove;
         }}};
    model_->setColumns({
        StoreColumn::twoLine(
            l10n().twin(u"MAGASIN", u"STORE"), {3, 220},
            [](const StockMagasin& m) {
                return ListTwoLine{m.libelle, m.responsable.value_or(QString()), storeAvatar(m)};
            }),
        StoreColumn::text(l10n().twin(u"RÉGION", u"REGION"), {2, 120},
                          [](const StockMagasin& m) { return m.region.value_or(QString()); }),
        StoreColumn::text(l10n().twin(u"ADRESSE", u"ADDRESS"), {3, 160},
                          [](const StockMagasin& m) { return m.adresse.value_or(QString()); }),
        StoreColumn::actions(QStringLiteral("ACTIONS"), {0, 96}, actions),
    });
    ListCardSpec<StockMagasin> card;
    card.content = [](const StockMagasin& m) {
        ListCard c;
        c.avatar = storeAvatar(m);
        c.title = m.libelle;
        c.subtitle = storePlaceLine(m);
        return c;
    };
    card.actions = actions;
    card.height = 88;
    card.minWidth = 320;
    model_->setCard(card);
    model_->setOnOpen([self](const StockMagasin& m) {
        if (self && self->permissions_.edit) {
            self->openForm(m);
        }
    });
    content_ = new ListContent(model_);
    scaffold_->setContent(content_);
    content_->setOnNearEnd(kLoadMoreDistance, [this] {
        const MagasinState& state = deps_.magasins->state();
        if (!state.isLoading && !state.magasins.isEmpty()) {
            deps_.magasins->loadMoreMagasins();
        }
    });
}

void MagasinListPage::buildHeader() {
    actions_ = new QWidget;
    auto* row = new QHBoxLayout(actions_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    createButton_ = StockHeaderButton::make(AppIcons::icon(AppIcon::add, Qt::white),
                                            QStringLiteral("newMagasin"), true);
    connect(createButton_, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    row->addWidget(createButton_);

    templateButton_ =
        StockHeaderButton::make(ShellIcons::icon(ShellGlyph::description, Qt::white, 18),
                                QStringLiteral("magasinTemplate"), false);
    connect(templateButton_, &QPushButton::clicked, this, [this] { downloadTemplate(); });
    row->addWidget(templateButton_);

    importButton_ = StockHeaderButton::make(ShellIcons::icon(ShellGlyph::fileUpload, Qt::white, 18),
                                            QStringLiteral("magasinImport"), false);
    connect(importButton_, &QPushButton::clicked, this, [this] { importFile(); });
    row->addWidget(importButton_);

    const QPointer<MagasinListPage> self(this);
    auto* exporter = new FileExport(
        {StockFileExport::download(deps_.magasins, &MagasinNotifier::downloadMagasinsExport),
         QStringLiteral("magasins"), deps_.clock, StockFileExport::texts(),
         [self](const QString& text, bool isError) {
             if (self) {
                 self->notify(text, isError);
             }
         },
         deps_.save});
    exportButton_ = new ExportMenuButton(
        {{ExportFormat::csv, l10n().twin(u"Exporter en CSV (.csv)", u"Export as CSV (.csv)"), {}},
         {ExportFormat::xlsx,
          l10n().twin(u"Exporter en Excel (.xlsx)", u"Export as Excel (.xlsx)"),
          {}}},
        exporter);
    exportButton_->setObjectName(QStringLiteral("magasinExport"));
    // A holder, so that the page's own busy spell disables the menu whatever the exporter says.
    exportHolder_ = new QWidget;
    auto* holderRow = new QHBoxLayout(exportHolder_);
    holderRow->setContentsMargins(0, 0, 0, 0);
    holderRow->addWidget(exportButton_);
    row->addWidget(exportHolder_);
    scaffold_->setActions(actions_);
}

QAbstractScrollArea* MagasinListPage::visibleList() const {
    return content_->shownView();
}

void MagasinListPage::applyPermissions(const Permissions& permissions) {
    permissions_ = permissions;
    model_->refresh();
    layoutHeader();
}

bool MagasinListPage::isBusy() const {
    const MagasinState& state = deps_.magasins->state();
    return state.isImporting || state.isDownloading || importer_->isBusy();
}

void MagasinListPage::layoutHeader() {
    const bool desktop = ListPageScaffold::isDesktopOf(this);
    compact_ = window()->width() < kStoreCompactWidth;
    const bool busy = isBusy();
    createButton_->setVisible(permissions_.create && desktop);
    templateButton_->setVisible(permissions_.create);
    importButton_->setVisible(permissions_.create);
    exportHolder_->setVisible(permissions_.read);
    actions_->setVisible(permissions_.create || permissions_.read);
    floatingAdd_->setVisible(permissions_.create && !desktop);
    floatingAdd_->raise();

    struct Look {
        QPushButton* button;
        QString label;
        QString toolTip;
    };
    const Look looks[] = {{createButton_, l10n().twin(u"Nouveau magasin", u"New store"),
                           l10n().twin(u"Nouveau magasin", u"New store")},
                          {templateButton_, l10n().twin(u"Modèle Excel/CSV", u"Excel/CSV template"),
                           l10n().twin(u"Modèle Excel/CSV", u"Excel/CSV template")},
                          {importButton_, l10n().twin(u"Importer", u"Import"),
                           l10n().twin(u"Importer les magasins", u"Import stores")}};
    for (const Look& look : looks) {
        look.button->setText(compact_ ? QString() : look.label);
        look.button->setToolTip(busy ? storeBusyText() : look.toolTip);
        look.button->setEnabled(!busy);
    }
    StockHeaderButton::setSpinning(templateButton_, importer_->isTemplateBusy());
    StockHeaderButton::setSpinning(importButton_,
                                   deps_.magasins->state().isImporting || importer_->isBusy());
    exportHolder_->setEnabled(!busy);
    exportButton_->setCompact(compact_);
    exportButton_->setTexts(compact_ ? QString() : l10n().twin(u"Exporter", u"Export"),
                            busy ? storeBusyText() : l10n().twin(u"Exporter", u"Export"));
}

void MagasinListPage::showState(const MagasinState& state) {
    model_->extendItems(state.magasins);
    ListBodyState body;
    body.isLoading = state.isLoading;
    const bool empty = state.magasins.isEmpty();
    // A failure shows only over an empty list: stores on screen stay.
    if (empty && state.errorMessage) {
        body.error = *state.errorMessage;
    }
    body.isEmpty = empty;
    scaffold_->setBodyState(body);
    loadingMore_->setVisible(state.isLoadingMore && !state.isLoading);
    const StockStats stats = state.stats.value_or(StockStats{});
    scaffold_->setStats(
        {{ShellIcons::icon(ShellGlyph::store, Qt::white, 16), l10n().twin(u"Magasins", u"Stores"),
          QString::number(stats.totalMagasins)},
         {ShellIcons::icon(ShellGlyph::inventory, Qt::white, 16), QStringLiteral("Articles"),
          QString::number(stats.totalArticles)},
         {AppIcons::icon(AppIcon::warning, Qt::white), l10n().twin(u"En alerte", u"Low stock"),
          QString::number(stats.articlesEnAlerte)}});
    layoutHeader();
}

void MagasinListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutHeader();
    if (loadedOnce_) {
        return;
    }
    loadedOnce_ = true;
    // After the first frame: the first page and the figures, neither waiting for the other.
    const QPointer<MagasinListPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->deps_.magasins->loadMagasins();
            self->deps_.magasins->loadMagasinsStats();
        }
    });
}

void MagasinListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    floatingAdd_->move(width() - kStoreFloatingSize - kStoreFloatingMargin,
                       height() - kStoreFloatingSize - kStoreFloatingMargin);
    layoutHeader();
}

void MagasinListPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::success);
    }
}

QString MagasinListPage::failureText(const QString& fallback) const {
    const std::optional<QString>& message = deps_.magasins->state().errorMessage;
    return message && !message->isEmpty() ? *message : fallback;
}

void MagasinListPage::openForm(const std::optional<StockMagasin>& magasin) {
    if (!deps_.navigator) {
        return;
    }
    if (magasin && magasin->id) {
        deps_.navigator->push(StockPaths::editMagasin(*magasin->id), *magasin);
    } else if (!magasin) {
        deps_.navigator->push(StockPaths::newMagasin());
    }
}

QCoro::Task<void> MagasinListPage::deleteMagasin(StockMagasin magasin) {
    if (deletingId_ || !magasin.id || !permissions_.remove) {
        co_return;
    }
    QPointer<MagasinListPage> self(this);
    const int id = *magasin.id;
    deletingId_ = id;
    const std::shared_ptr<MagasinNotifier> magasins = deps_.magasins;
    const StockDeletion deletion(
        l10n().twin(u"Impossible de supprimer le magasin", u"Unable to delete the store"));
    const SaveProgressOptions options = deletion.options();
    ConfirmQuestion question;
    question.title = l10n().twin(u"Supprimer ce magasin ?", u"Delete this store?");
    question.text = l10n()
                        .twin(u"Le magasin \"%1\" sera supprimé.", u"Store \"%1\" will be deleted.")
                        .arg(magasin.libelle);
    question.confirmText = l10n().twin(u"Supprimer", u"Delete");
    const SaveAction action = deletion.action(magasinRemoval(magasins, id));
    const QString done = l10n().twin(u"Magasin supprimé", u"Store deleted");
    const ConfirmedOutcome outcome = co_await confirmed_.run(this, question, action, done, options);
    Q_UNUSED(outcome);
    if (self) {
        self->deletingId_.reset();
    }
}

QCoro::Task<void> MagasinListPage::downloadTemplate() {
    if (!isBusy() && permissions_.create) {
        co_await importer_->runTemplate();
    }
}

QCoro::Task<void> MagasinListPage::importFile() {
    if (!isBusy() && permissions_.create) {
        co_await importer_->run(this);
    }
}
