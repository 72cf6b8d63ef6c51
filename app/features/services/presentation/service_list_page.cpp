#include "features/services/presentation/service_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "core/utils/file_saver.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/services/domain/service_abilities.h"
#include "features/services/presentation/service_columns.h"
#include "features/services/presentation/service_form_dialog.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/referential_file_actions.h"
#include "shared/kit/referential_files.h"
#include "shared/navigation/app_paths.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTimer>

namespace {

using Column = TableColumn<Service>;
using Id = ServiceColumns::Id;

const QColor kBrand = QColor(0x0B, 0x6E, 0x4F);
const QColor kActive = QColor(0x1E, 0x8E, 0x5A);
const QColor kInactive = QColor(0xC6, 0x28, 0x28);

QIcon servicesIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::category, colour);
}

QString busyText() {
    return l10n().twin(u"Opération en cours…", u"Operation in progress…");
}

ListChip statusChip(const Service& s) {
    return s.actif ? ListChip{l10n().twin(u"Actif", u"Active"), kActive}
                   : ListChip{l10n().twin(u"Inactif", u"Inactive"), kInactive};
}

// A value that is absent or blank shows the column's "—".
QString orDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? *text : QString();
}

// The card's details: the non-empty values among structure, region and manager.
QString detailsLine(const Service& s) {
    QStringList parts;
    for (const std::optional<QString>& value : {s.structure, s.region, s.responsableNom}) {
        if (value && !value->isEmpty()) {
            parts.append(*value);
        }
    }
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(" • "));
}

ServiceListPage::OpenForm defaultForm() {
    return [](QWidget* parent, std::shared_ptr<ServicesNotifier> services,
              std::optional<Service> service) {
        return showServiceFormDialog(parent, std::move(services), std::move(service));
    };
}

}  // namespace

const QString ServiceListPage::kTemplateName = QStringLiteral("modele-import-services.xlsx");

ServiceListPage::ServiceListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("serviceListPage"));
    openForm_ = defaultForm();
    if (!deps_.save) {
        deps_.save = saveBytesToDownloads;
    }
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new ListPageScaffold(QStringLiteral("Services"));
    layout->addWidget(scaffold_);
    if (!deps_.snackBars) {
        ownSnackBar_ = new InlineSnackBar(this);
    }

    buildHero();
    scaffold_->setFilterBar(buildFilters());
    buildList();
    const std::weak_ptr<ServicesNotifier> weak = deps_.services;
    pagination_ = new PaginationBar(QStringLiteral("service(s)"), [weak](int page) {
        if (auto services = weak.lock()) {
            services->goToPage(page);
        }
    });
    scaffold_->setFooter(pagination_);
    scaffold_->setOnRetry([this] { reload(); });
    scaffold_->setOnBack([this] { goBack(); });
    // Full-window pages name their way back "backButton", as the application looks for it.
    if (auto* back = scaffold_->hero()->findChild<QAbstractButton*>(QStringLiteral("heroBack"))) {
        back->setObjectName(QStringLiteral("backButton"));
    }
    deps_.services->listen(this, [this](const ServicesState&) { render(); });
    if (deps_.session) {
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            applyRights();
            render();
        });
    }
    applyRights();
    render();
    // The opening loads wait for the first frame and run side by side.
    QPointer<ServiceListPage> guard(this);
    QTimer::singleShot(0, this, [guard] {
        if (guard) {
            guard->reload();
        }
    });
}

ServiceListPage::~ServiceListPage() = default;

bool ServiceListPage::canManage() const {
    return session_ && session_->may(ServiceAbility::manage);
}

bool ServiceListPage::isBusy() const {
    const ServicesState& s = deps_.services->state();
    return s.isImporting || s.isDownloading || (files_ && files_->importer()->isBusy());
}

void ServiceListPage::reload() {
    deps_.services->load();
    deps_.services->loadStats();
}

void ServiceListPage::resetFilters() {
    deps_.services->setSearch(std::nullopt);
    deps_.services->setActif(std::nullopt);
    deps_.services->load();
}

void ServiceListPage::goBack() {
    if (!deps_.navigator) {
        return;
    }
    if (deps_.navigator->canPop()) {
        deps_.navigator->pop();
    } else {
        deps_.navigator->go(AppPaths::settings());
    }
}

void ServiceListPage::buildHero() {
    scaffold_->setSubtitle(l10n().twin(
        u"Référentiel des services par DREN — utilisé pour la numérotation automatique des "
        u"équipements",
        u"Service directory by DREN — used for automatic equipment numbering"));
    scaffold_->setLeadingIcon(servicesIcon(kBrand));
    actions_ = new QWidget;
    actions_->setObjectName(QStringLiteral("serviceActions"));
    auto* row = new QHBoxLayout(actions_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    const QString createText = l10n().twin(u"Nouveau service", u"New service");
    create_ = new HeroActionButton(AppIcons::icon(AppIcon::add, Qt::white), createText);
    create_->setObjectName(QStringLiteral("createServiceButton"));
    create_->setEmphasized(true);
    create_->setToolTips(createText, busyText());
    connect(create_, &QToolButton::clicked, this, [this] { openForm(std::nullopt); });
    row->addWidget(create_);

    files_ = std::make_unique<ReferentialFileActions>(
        row, this, ReferentialFiles::callsOf(deps_.services, &ServicesNotifier::importServices),
        ReferentialFileActions::Words{
            ShellIcons::icon(ShellGlyph::description, Qt::white),
            ShellIcons::icon(ShellGlyph::fileUpload, Qt::white),
            l10n().twin(u"Importer les services", u"Import services"),
            {l10n().twin(u"Import terminé", u"Import completed"),
             l10n().twin(u" service(s) créé(s)", u" service(s) created"),
             l10n().twin(u" service(s) mis à jour", u" service(s) updated")},
            kTemplateName,
            QStringLiteral("services")},
        ReferentialFileActions::Seams{
            deps_.picker, deps_.showReport, deps_.save, deps_.clock,
            [this](const QString& text, bool error) { notice(text, error); }, [this] { reload(); },
            [this] {
                renderActions();
            }});
    scaffold_->setActions(actions_);
}

QWidget* ServiceListPage::buildFilters() {
    filterBar_ = new FilterBar(l10n().twin(u"Rechercher un service", u"Search for a service"));
    statusChoice_ = filterBar_->addChoice(new FilterChoice(
        l10n().twin(u"Tous les statuts", u"All statuses"),
        {{l10n().twin(u"Actif", u"Active"), true}, {l10n().twin(u"Inactif", u"Inactive"), false}}));
    statusChoice_->setToolTip(l10n().twin(u"Statut", u"Status"));
    const std::weak_ptr<ServicesNotifier> weak = deps_.services;
    filterBar_->setOnSearch([weak](const QString& text) {
        if (auto services = weak.lock()) {
            services->setSearch(text);
            services->load();
        }
    });
    statusChoice_->setOnChanged([weak](const std::optional<QVariant>& value) {
        if (auto services = weak.lock()) {
            services->setActif(value ? std::optional<bool>(value->toBool()) : std::nullopt);
            services->load();
        }
    });
    filterBar_->setOnReset([this] { resetFilters(); });
    return filterBar_;
}

void ServiceListPage::buildList() {
    model_ =
        new ListModel<Service>([](const Service& s) { return ListKey(s.id.value_or(0)); }, this);
    ListCardSpec<Service> card;
    card.content = [](const Service& s) {
        ListCard c;
        c.title = s.libelle;
        c.chips = {{s.code, kBrand}, statusChip(s)};
        c.lines = {detailsLine(s)};
        return c;
    };
    // The cards lose their actions while a deletion runs.
    card.actions = {
        {{AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
          &ColorScheme::primary},
         [this](const Service& s) { openForm(s); },
         [this](const Service&) {
             return canManage() && !deletingId_;
         }},
        {{AppIcons::icon(AppIcon::deleteOutline, Qt::black), l10n().twin(u"Supprimer", u"Delete"),
          &ColorScheme::error},
         [this](const Service& s) { confirmDelete(s); },
         [this](const Service&) {
             return canManage() && !deletingId_;
         }},
    };
    card.height = 120;
    model_->setCard(card);
    content_ = new ListContent(model_);
    content_->installEventFilter(this);
    scaffold_->setContent(content_);

    empty_ = new PremiumEmptyState(
        PremiumEmptyStateType::empty, servicesIcon(Qt::black),
        l10n().twin(u"Aucun service", u"No services"),
        l10n().twin(u"Aucun service enregistré pour le moment.\nCréez un service (ex. « Service "
                    u"Informatique », code SI) pour activer la numérotation automatique des "
                    u"équipements.",
                    u"No service registered yet.\nCreate a service (e.g. “IT Service”, code SI) "
                    u"to enable automatic equipment numbering."));
    scaffold_->setEmptyState(empty_);
}

bool ServiceListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) {
        applyColumns(false);
    }
    return QWidget::eventFilter(watched, event);
}

void ServiceListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    renderActions();
}

void ServiceListPage::applyColumns(bool force) {
    const bool manage = canManage();
    const QList<Id> ids = ServiceColumns::visible(content_->width(), manage);
    QString key;
    for (const Id id : ids) {
        key += QString::number(static_cast<int>(id));
    }
    if (!force && key == columnsKey_) {
        return;
    }
    columnsKey_ = key;
    QList<Column> columns;
    for (const Id id : ids) {
        switch (id) {
            case Id::code:
                columns.append(Column::chip(QStringLiteral("CODE"), {0, 96}, [](const Service& s) {
                    return ListChip{s.code, kBrand};
                }));
                break;
            case Id::libelle:
                columns.append(Column::text(l10n().twin(u"LIBELLÉ", u"NAME"), {4, 120},
                                            [](const Service& s) { return s.libelle; }));
                break;
            case Id::structure:
                columns.append(Column::text(QStringLiteral("STRUCTURE"), {3, 100},
                                            [](const Service& s) { return orDash(s.structure); }));
                break;
            case Id::region:
                columns.append(Column::text(l10n().twin(u"RÉGION", u"REGION"), {0, 130},
                                            [](const Service& s) { return orDash(s.region); }));
                break;
            case Id::responsable:
                columns.append(Column::text(
                    l10n().twin(u"RESPONSABLE", u"MANAGER"), {0, 140},
                    [](const Service& s) { return orDash(s.responsableNom); }, true));
                break;
            case Id::status:
                columns.append(
                    Column::chip(l10n().twin(u"STATUT", u"STATUS"), {0, 96}, statusChip));
                break;
            case Id::actions: {
                // Editing stays open during a deletion; deleting waits for it, and the row
                // being deleted shows a ring.
                RowAction<Service> edit{{AppIcons::icon(AppIcon::edit, Qt::black),
                                         l10n().twin(u"Modifier", u"Edit"), &ColorScheme::primary},
                                        [this](const Service& s) {
                                            openForm(s);
                                        }};
                RowAction<Service> remove{
                    {AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                     l10n().twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                    [this](const Service& s) { confirmDelete(s); },
                    {},
                    [this](const Service&) { return !deletingId_; },
                    [this](const Service& s) {
                        return deletingId_ && s.id == deletingId_;
                    }};
                columns.append(
                    Column::actions(QStringLiteral("ACTIONS"), {0, 104}, {edit, remove}));
                break;
            }
        }
    }
    model_->setColumns(columns);
}

void ServiceListPage::applyRights() {
    const bool manage = canManage();
    actions_->setVisible(manage);
    if (manage) {
        empty_->setAction(
            l10n().twin(u"Nouveau service", u"New service"), [this] { openForm(std::nullopt); },
            AppIcons::icon(AppIcon::add, Qt::black));
    } else {
        empty_->setAction(QString(), nullptr);
    }
    applyColumns(true);
    model_->refresh();
}

QList<ListPageHeroStat> ServiceListPage::heroStats(const ServicesState& s) {
    if (!s.stats && s.total == 0) {
        return {};
    }
    QList<ListPageHeroStat> stats{{servicesIcon(Qt::white), QStringLiteral("service(s)"),
                                   QString::number(s.stats ? s.stats->total : s.total)}};
    if (s.stats) {
        stats.append({AppIcons::icon(AppIcon::checkCircle, Qt::white),
                      l10n().twin(u"actifs", u"active"), QString::number(s.stats->actifs)});
        if (s.stats->inactifs > 0) {
            stats.append({AppIcons::icon(AppIcon::cancel, Qt::white),
                          l10n().twin(u"inactifs", u"inactive"),
                          QString::number(s.stats->inactifs)});
        }
    }
    return stats;
}

void ServiceListPage::render() {
    const ServicesState& s = deps_.services->state();
    model_->setItems(s.services);
    ListBodyState body;
    body.isLoading = s.isLoading && s.services.isEmpty();
    // A failure over a list still shown leaves the list.
    if (s.errorMessage && s.services.isEmpty() && !s.isLoading) {
        body.error = *s.errorMessage;
    }
    body.isEmpty = s.services.isEmpty();
    scaffold_->setBodyState(body);

    const QList<ListPageHeroStat> stats = heroStats(s);
    bool same = stats.size() == stats_.size();
    for (qsizetype i = 0; same && i < stats.size(); ++i) {
        same = stats[i].label == stats_[i].label && stats[i].value == stats_[i].value;
    }
    if (!same) {
        stats_ = stats;
        scaffold_->setStats(stats_);
    }

    // The field keeps what is being typed; only another search (none after a reset) replaces it.
    filterBar_->followSearch(s.search.value_or(QString()));
    statusChoice_->setValue(s.actif ? std::optional<QVariant>(*s.actif) : std::nullopt);
    filterBar_->setResetVisible(s.search.has_value() || s.actif.has_value());

    const int pages = s.perPage < 1 || s.total < 1 ? 1 : (s.total + s.perPage - 1) / s.perPage;
    pagination_->setPage(s.currentPage, pages, s.total);
    pagination_->setVisible(!s.services.isEmpty());
    renderActions();
}

void ServiceListPage::renderActions() {
    if (!create_) {
        return;
    }
    const bool compact = width() < kCompactActionsWidth;
    const bool busy = isBusy();
    create_->setCompact(compact);
    create_->setBusy(busy);
    files_->render(compact, busy, deps_.services->state().isImporting);
}

void ServiceListPage::notice(const QString& text, bool error) {
    SnackBarPresenter* presenter = deps_.snackBars ? deps_.snackBars.get() : ownSnackBar_;
    if (presenter) {
        presenter->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::success);
    }
}

void ServiceListPage::showError(const QString& fallback) {
    notice(ReferentialFiles::errorText(ReferentialFiles::errorOf(deps_.services), fallback), true);
}

void ServiceListPage::openForm(std::optional<Service> service) {
    runForm(std::move(service));
}

QCoro::Task<void> ServiceListPage::runForm(std::optional<Service> service) {
    QPointer<ServiceListPage> self(this);
    const OpenForm open = openForm_;
    const bool saved = co_await open(this, deps_.services, std::move(service));
    if (!self || !saved) {
        co_return;
    }
    self->notice(l10n().twin(u"Service enregistré", u"Service saved"), false);
}

ConfirmQuestion ServiceListPage::deleteQuestion(const Service& service) {
    return {l10n().twin(u"Supprimer le service", u"Delete service"),
            l10n().twin(u"Supprimer « ", u"Delete “") + service.libelle +
                l10n().twin(u" » ? Les équipements liés conserveront leur numéro d'inventaire.",
                            u"”? Linked equipment will keep their inventory number."),
            l10n().twin(u"Supprimer", u"Delete")};
}

void ServiceListPage::confirmDelete(const Service& service) {
    runDelete(service);
}

QCoro::Task<void> ServiceListPage::runDelete(Service service) {
    // One deletion at a time, from the table or the cards.
    if (deletingId_ || !service.id) {
        co_return;
    }
    QPointer<ServiceListPage> self(this);
    const ConfirmSeam confirm = confirm_;
    const bool yes = co_await confirm(this, deleteQuestion(service));
    if (!self || !yes || self->deletingId_) {
        co_return;
    }
    const int id = *service.id;
    const std::shared_ptr<ServicesNotifier> services = self->deps_.services;
    self->deletingId_ = id;
    self->model_->refresh();
    const Result<void> removed = co_await services->remove(id);
    if (!self) {
        co_return;
    }
    self->deletingId_.reset();
    self->model_->refresh();
    if (!removed) {
        self->notice(removed.error().message(), true);
    } else {
        self->notice(l10n().twin(u"Service supprimé", u"Service deleted"), false);
    }
}

void ServiceListPage::downloadTemplate() {
    files_->importer()->runTemplate();
}

void ServiceListPage::importFile() {
    files_->importer()->run(this);
}
