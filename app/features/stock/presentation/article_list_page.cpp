#include "features/stock/presentation/article_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/app_colors.h"
#include "core/time/clock.h"
#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/stock_deletion.h"
#include "features/stock/presentation/stock_file_export.h"
#include "features/stock/presentation/stock_file_import.h"
#include "features/stock/presentation/stock_filter_notifier.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_header_button.h"
#include "features/stock/presentation/stock_import_report_dialog.h"
#include "features/stock/stock_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/import_report_dialog.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_table_view.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

namespace {

using Column = TableColumn<StockArticle>;

constexpr int kCompactWidth = 1200;  // below: the header's buttons are icons alone
constexpr int kFloatingSize = 56;
constexpr int kFloatingMargin = 24;

const QColor kAlertColour(0xC62828);
const QColor kQuantityColour(0x6A4C93);  // the tertiary tint of a quantity out of alert
const QColor kMutedColour(0x757575);
const QColor kBrandGreen(0x0B6E4F);

QString busyText() {
    return l10n().twin(u"Opération en cours…", u"Operation in progress…");
}

ArticleListPage::Permissions permissionsOf(const std::optional<UserSession>& session) {
    if (!session) {
        return {};
    }
    return {session->may(StockAbility::create), session->may(StockAbility::edit),
            session->may(StockAbility::remove), session->may(StockAbility::read)};
}

ListKey articleKey(const StockArticle& a) {
    return ListKey(a.id.value_or(0));
}

// "Catégorie • Magasin", each only when present.
QString placeLine(const StockArticle& a) {
    QStringList parts;
    if (a.categorie && !a.categorie->isEmpty()) {
        parts.append(*a.categorie);
    }
    if (a.magasin && !a.magasin->isEmpty()) {
        parts.append(*a.magasin);
    }
    return parts.join(QStringLiteral(" • "));
}

// A warning mark in the error colour for an article in alert, its initials in green otherwise.
ListAvatar articleAvatar(const StockArticle& a) {
    if (a.isInAlert()) {
        return ListAvatar{QString(), QStringLiteral("!"), kAlertColour, QColor()};
    }
    return ListAvatar{QString(), a.libelle.trimmed().left(2).toUpper(), kBrandGreen, QColor()};
}

QString referenceText(const StockArticle& a) {
    return a.reference && !a.reference->isEmpty() ? QStringLiteral("#") + *a.reference : QString();
}

ListChip quantityChip(const StockArticle& a) {
    return {l10n().twin(u"Qté : ", u"Qty: ") + StockFormat::number(a.quantiteActuelle),
            a.isInAlert() ? kAlertColour : kQuantityColour};
}

QString minimumText(const StockArticle& a) {
    return a.quantiteMinimale
               ? l10n().twin(u"Min : ", u"Min: ") + StockFormat::number(*a.quantiteMinimale)
               : QString();
}

QString priceText(const StockArticle& a) {
    return a.prixUnitaire ? StockFormat::money(*a.prixUnitaire) : QString();
}

StockDeletion::Remove articleRemoval(std::shared_ptr<ArticleNotifier> articles, int id) {
    return [articles, id] {
        return articles->deleteArticle(id);
    };
}

}  // namespace

ArticleListPage::ArticleListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("articleListPage"));
    if (!deps_.save) {
        deps_.save = saveBytesToDownloads;
    }
    showReport_ = [](QWidget* parent, ImportReportView view) {
        return ImportReportDialog::showReport(parent, std::move(view));
    };
    importer_ = StockFileImport::create(
        StockFileImport::dependencies(deps_.articles, &ArticleNotifier::importArticles,
                                      &ArticleNotifier::downloadArticlesTemplate,
                                      {l10n().twin(u"Importer les articles", u"Import articles"),
                                       QStringLiteral("modele-import-articles.xlsx")}),
        {this, [this](const QString& text, bool isError) { notify(text, isError); },
         [articles = deps_.articles] {
             articles->loadArticles();
             articles->loadArticlesStats();
         },
         [this] { return showReport_; }, deps_.save, [this] { layoutHeader(); }, deps_.filePicker});
    scaffold_ = new ListPageScaffold(QStringLiteral("Articles"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    scaffold_->setSubtitle(l10n().twin(u"Gestion des articles en stock", u"Stock item management"));
    scaffold_->setLeadingIcon(ShellIcons::icon(ShellGlyph::inventory, kBrandGreen, 32));
    const std::shared_ptr<ArticleNotifier> articles = deps_.articles;
    scaffold_->setOnRetry([articles] { articles->loadArticles(); });
    scaffold_->setEmptyState(new PremiumEmptyState(
        PremiumEmptyStateType::empty, ShellIcons::icon(ShellGlyph::inventory, QColor(0x9E9E9E), 64),
        l10n().twin(u"Aucun article trouvé", u"No article found"),
        l10n().twin(u"Ajoutez un article pour commencer", u"Add an article to get started")));

    buildModel();
    buildHeader();
    buildFilterBar();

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
    floatingAdd_->setObjectName(QStringLiteral("floatingAddArticle"));
    floatingAdd_->setIcon(AppIcons::icon(AppIcon::add, Qt::white));
    floatingAdd_->setIconSize(QSize(24, 24));
    floatingAdd_->setFixedSize(kFloatingSize, kFloatingSize);
    floatingAdd_->setToolTip(l10n().twin(u"Nouvel article", u"New article"));
    floatingAdd_->setCursor(Qt::PointingHandCursor);
    floatingAdd_->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 16px; }")
            .arg(QColor(AppColors::accent).name()));
    connect(floatingAdd_, &QToolButton::clicked, this, [this] { openForm(std::nullopt); });

    if (deps_.session) {
        const QPointer<ArticleListPage> self(this);
        deps_.session->watchSession(this, [self](const std::optional<UserSession>& s) {
            if (self) {
                self->applyPermissions(permissionsOf(s));
            }
        });
    } else {
        applyPermissions({});
    }
    deps_.articles->watch(this, [this](const ArticleState& s) { showState(s); });
    if (deps_.filter) {
        deps_.filter->watch(this, [this](const StockFilterState& f) { showFilter(f); });
    }
    layoutHeader();
}

ArticleListPage::~ArticleListPage() = default;

void ArticleListPage::buildModel() {
    model_ = new ListModel<StockArticle>(articleKey, this);
    const QPointer<ArticleListPage> self(this);
    const QList<RowAction<StockArticle>> actions = {
        {{AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
          &ColorScheme::primary},
         [self](const StockArticle& a) {
             if (self && self->permissions_.edit) {
                 self->openForm(a);
             }
         },
         [self](const StockArticle&) {
             return self && self->permissions_.edit;
         }},
        {{AppIcons::icon(AppIcon::deleteOutline, Qt::black), l10n().twin(u"Supprimer", u"Delete"),
          &ColorScheme::error},
         [self](const StockArticle& a) {
             if (self) {
                 self->deleteArticle(a);
             }
         },
         [self](const StockArticle&) {
             return self && self->permissions_.remove;
         }}};
    model_->setColumns({
        Column::twoLine(l10n().twin(u"ARTICLE", u"ITEM"), {4, 220},
                        [](const StockArticle& a) {
                            return ListTwoLine{a.libelle, referenceText(a), articleAvatar(a)};
                        }),
        Column::text(l10n().twin(u"CATÉGORIE", u"CATEGORY"), {2, 120},
                     [](const StockArticle& a) { return a.categorie.value_or(QString()); }),
        Column::text(l10n().twin(u"MAGASIN", u"STORE"), {2, 120},
                     [](const StockArticle& a) { return a.magasin.value_or(QString()); }),
        Column::chip(l10n().twin(u"QUANTITÉ", u"QUANTITY"), {1, 110}, quantityChip),
        Column::text(QStringLiteral("MIN"), {1, 80}, minimumText),
        Column::text(l10n().twin(u"PRIX", u"PRICE"), {1, 110}, priceText),
        Column::actions(QStringLiteral("ACTIONS"), {0, 96}, actions),
    });
    ListCardSpec<StockArticle> card;
    card.content = [](const StockArticle& a) {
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
            c.chips.append({minimumText(a), kMutedColour});
        }
        if (a.prixUnitaire) {
            c.lines = {priceText(a)};
        }
        return c;
    };
    card.actions = actions;
    // Room for the price under the avatar's title, subtitle and chips.
    card.height = 126;
    card.minWidth = 320;
    model_->setCard(card);
    model_->setOnOpen([self](const StockArticle& a) {
        if (self) {
            self->openDetail(a);
        }
    });
    content_ = new ListContent(model_);
    scaffold_->setContent(content_);
    content_->setOnNearEnd(kLoadMoreDistance, [this] {
        const ArticleState& state = deps_.articles->state();
        if (!state.isLoading && !state.articles.isEmpty()) {
            deps_.articles->loadMoreArticles();
        }
    });
}

void ArticleListPage::buildHeader() {
    actions_ = new QWidget;
    actions_->setObjectName(QStringLiteral("articleActions"));
    auto* row = new QHBoxLayout(actions_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    createButton_ = StockHeaderButton::make(AppIcons::icon(AppIcon::add, Qt::white),
                                            QStringLiteral("newArticle"), true);
    connect(createButton_, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    row->addWidget(createButton_);

    templateButton_ =
        StockHeaderButton::make(ShellIcons::icon(ShellGlyph::description, Qt::white, 18),
                                QStringLiteral("articleTemplate"), false);
    connect(templateButton_, &QPushButton::clicked, this, [this] { downloadTemplate(); });
    row->addWidget(templateButton_);

    importButton_ = StockHeaderButton::make(ShellIcons::icon(ShellGlyph::fileUpload, Qt::white, 18),
                                            QStringLiteral("articleImport"), false);
    connect(importButton_, &QPushButton::clicked, this, [this] { importFile(); });
    row->addWidget(importButton_);

    const QPointer<ArticleListPage> self(this);
    auto* exporter = new FileExport(
        {StockFileExport::download(deps_.articles, &ArticleNotifier::downloadArticlesExport),
         QStringLiteral("articles"), deps_.clock, StockFileExport::texts(),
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
    exportButton_->setObjectName(QStringLiteral("articleExport"));
    // A holder, so that the page's own busy spell disables the menu whatever the exporter says.
    exportHolder_ = new QWidget;
    auto* holderRow = new QHBoxLayout(exportHolder_);
    holderRow->setContentsMargins(0, 0, 0, 0);
    holderRow->addWidget(exportButton_);
    row->addWidget(exportHolder_);
    scaffold_->setActions(actions_);
}

void ArticleListPage::buildFilterBar() {
    filterBar_ = new FilterBar(l10n().twin(u"Rechercher...", u"Search..."));
    alerte_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Alerte", u"Alert"), codedOptions(stockAlerts)));
    const std::shared_ptr<ArticleNotifier> articles = deps_.articles;
    const std::shared_ptr<StockFilterNotifier> filter = deps_.filter;
    filterBar_->setOnSearch([articles, filter](const QString& text) {
        if (filter) {
            // Not trimmed: the server gets the text as typed; nothing typed is no search.
            filter->setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        }
        articles->loadArticles();
    });
    alerte_->setOnChanged([articles, filter](const std::optional<QVariant>& value) {
        if (filter) {
            filter->setAlerte(value ? std::optional<bool>(stockAlerts.fromWire(value->toString()) ==
                                                          StockAlert::enAlerte)
                                    : std::nullopt);
        }
        articles->loadArticles();
    });
    filterBar_->setOnReset([articles, filter] {
        if (filter) {
            filter->resetFilters();
        }
        articles->loadArticles();
    });
    scaffold_->setFilterBar(filterBar_);
}

void ArticleListPage::showFilter(const StockFilterState& filter) {
    // The search field starts empty on every visit; the alert choice shows the filter kept.
    alerte_->setValue(filter.alerte
                          ? std::optional<QVariant>(stockAlerts.wire(
                                *filter.alerte ? StockAlert::enAlerte : StockAlert::normal))
                          : std::nullopt);
    filterBar_->setResetVisible(filter.alerte.has_value() || filter.search.has_value());
}

QAbstractScrollArea* ArticleListPage::visibleList() const {
    return content_->shownView();
}

void ArticleListPage::applyPermissions(const Permissions& permissions) {
    permissions_ = permissions;
    model_->refresh();
    layoutHeader();
}

bool ArticleListPage::isBusy() const {
    const ArticleState& state = deps_.articles->state();
    return state.isImporting || state.isDownloading || importer_->isBusy();
}

void ArticleListPage::layoutHeader() {
    const bool desktop = ListPageScaffold::isDesktopOf(this);
    compact_ = window()->width() < kCompactWidth;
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
    const Look looks[] = {{createButton_, l10n().twin(u"Nouvel article", u"New article"),
                           l10n().twin(u"Nouvel article", u"New article")},
                          {templateButton_, l10n().twin(u"Modèle Excel/CSV", u"Excel/CSV template"),
                           l10n().twin(u"Modèle Excel/CSV", u"Excel/CSV template")},
                          {importButton_, l10n().twin(u"Importer", u"Import"),
                           l10n().twin(u"Importer les articles", u"Import articles")}};
    for (const Look& look : looks) {
        look.button->setText(compact_ ? QString() : look.label);
        look.button->setToolTip(busy ? busyText() : look.toolTip);
        look.button->setEnabled(!busy);
    }
    StockHeaderButton::setSpinning(templateButton_, importer_->isTemplateBusy());
    StockHeaderButton::setSpinning(importButton_,
                                   deps_.articles->state().isImporting || importer_->isBusy());
    exportHolder_->setEnabled(!busy);
    exportButton_->setCompact(compact_);
    exportButton_->setTexts(compact_ ? QString() : l10n().twin(u"Exporter", u"Export"),
                            busy ? busyText() : l10n().twin(u"Exporter", u"Export"));
}

void ArticleListPage::showState(const ArticleState& state) {
    model_->extendItems(state.articles);
    ListBodyState body;
    body.isLoading = state.isLoading;
    const bool empty = state.articles.isEmpty();
    // A failure shows only over an empty list: articles on screen stay.
    if (empty && state.errorMessage) {
        body.error = *state.errorMessage;
    }
    body.isEmpty = empty;
    scaffold_->setBodyState(body);
    loadingMore_->setVisible(state.isLoadingMore && !state.isLoading);
    const StockStats stats = state.stats.value_or(StockStats{});
    scaffold_->setStats(
        {{ShellIcons::icon(ShellGlyph::inventory, Qt::white, 16), QStringLiteral("Articles"),
          QString::number(stats.totalArticles)},
         {AppIcons::icon(AppIcon::warning, Qt::white), l10n().twin(u"En alerte", u"Low stock"),
          QString::number(stats.articlesEnAlerte)},
         {ShellIcons::icon(ShellGlyph::store, Qt::white, 16), l10n().twin(u"Magasins", u"Stores"),
          QString::number(stats.totalMagasins)},
         {ShellIcons::icon(ShellGlyph::accountBalance, Qt::white, 16),
          l10n().twin(u"Valeur stock", u"Stock value"),
          StockFormat::amount(stats.valeurTotaleStock)}});
    layoutHeader();
}

void ArticleListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutHeader();
    if (loadedOnce_) {
        return;
    }
    loadedOnce_ = true;
    // After the first frame: the first page, the figures and the alert list, none waiting.
    const QPointer<ArticleListPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->deps_.articles->loadArticles();
            self->deps_.articles->loadArticlesStats();
            self->deps_.articles->loadArticlesEnAlerte();
        }
    });
}

void ArticleListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    floatingAdd_->move(width() - kFloatingSize - kFloatingMargin,
                       height() - kFloatingSize - kFloatingMargin);
    layoutHeader();
}

void ArticleListPage::keyPressEvent(QKeyEvent* event) {
    // F5 loads the list again (no pull-down on a desktop).
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        deps_.articles->loadArticles();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ArticleListPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::success);
    }
}

QString ArticleListPage::failureText(const QString& fallback) const {
    const std::optional<QString>& message = deps_.articles->state().errorMessage;
    return message && !message->isEmpty() ? *message : fallback;
}

void ArticleListPage::openForm(const std::optional<StockArticle>& article) {
    if (!deps_.navigator) {
        return;
    }
    if (article && article->id) {
        deps_.navigator->push(StockPaths::editArticle(*article->id), *article);
    } else if (!article) {
        deps_.navigator->push(StockPaths::newArticle());
    }
}

void ArticleListPage::openDetail(const StockArticle& article) {
    if (deps_.navigator && article.id) {
        deps_.navigator->push(StockPaths::article(*article.id));
    }
}

QCoro::Task<void> ArticleListPage::deleteArticle(StockArticle article) {
    if (deleting_ || !article.id || !permissions_.remove) {
        co_return;
    }
    QPointer<ArticleListPage> self(this);
    deleting_ = true;
    const std::shared_ptr<ArticleNotifier> articles = deps_.articles;
    const StockDeletion deletion(
        l10n().twin(u"Impossible de supprimer l'article", u"Unable to delete the article"));
    const SaveProgressOptions options = deletion.options();
    ConfirmQuestion question;
    question.title = l10n().twin(u"Supprimer cet article ?", u"Delete this article?");
    question.text =
        l10n()
            .twin(u"L'article \"%1\" sera supprimé.", u"Article \"%1\" will be deleted.")
            .arg(article.libelle);
    question.confirmText = l10n().twin(u"Supprimer", u"Delete");
    const SaveAction action = deletion.action(articleRemoval(articles, *article.id));
    const QString done = l10n().twin(u"Article supprimé", u"Article deleted");
    const ConfirmedOutcome outcome = co_await confirmed_.run(this, question, action, done, options);
    Q_UNUSED(outcome);
    if (self) {
        self->deleting_ = false;
    }
}

QCoro::Task<void> ArticleListPage::downloadTemplate() {
    if (!isBusy() && permissions_.create) {
        co_await importer_->runTemplate();
    }
}

QCoro::Task<void> ArticleListPage::importFile() {
    if (!isBusy() && permissions_.create) {
        co_await importer_->run(this);
    }
}
