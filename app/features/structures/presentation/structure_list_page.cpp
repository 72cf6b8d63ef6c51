#include "features/structures/presentation/structure_list_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/structures/domain/structure_abilities.h"
#include "features/structures/presentation/structure_card.h"
#include "features/structures/presentation/structure_columns.h"
#include "features/structures/presentation/structure_detail_sheet.h"
#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/structure_technician_view.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/referential_file_actions.h"
#include "shared/kit/paged_list_binding.h"
#include "shared/kit/referential_files.h"
#include "shared/navigation/app_paths.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Bind = PagedListBinding<Structure, StructureFilters>;
using Column = TableColumn<Structure>;
using Id = StructureColumns::Id;

const QColor kRed = QColor(0xC6, 0x28, 0x28);
const QColor kBrand = QColor(0x0B, 0x6E, 0x4F);

QIcon structuresIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::accountBalance, colour);
}

// The active flag's filter: the statuses' labels over the flag they stand for.
QList<FilterChoice::Option> structureStatusOptions() {
    QList<FilterChoice::Option> options;
    for (const CodedValue<StructureStatus>& row : structureStatuses) {
        options.append({structureStatuses.label(row.value), row.value == StructureStatus::active});
    }
    return options;
}

QString orDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? text->trimmed() : QString();
}

// What archiving runs: the notifier's answer, its failure kept for the dialog to say.
QCoro::Task<bool> archiveStructure(std::shared_ptr<StructuresNotifier> structures, int id,
                                   std::shared_ptr<std::optional<Failure>> refusal) {
    const Result<void> archived = co_await structures->remove(id);
    if (!archived) {
        *refusal = archived.error();
    }
    co_return archived.has_value();
}

// Built outside the page's coroutines (GCC 12 and capturing lambdas there).
SaveAction archiveAction(std::shared_ptr<StructuresNotifier> structures, int id,
                         std::shared_ptr<std::optional<Failure>> refusal) {
    return [structures, id, refusal] {
        return archiveStructure(structures, id, refusal);
    };
}

std::function<std::optional<QString>()> archiveFailureText(
    std::shared_ptr<std::optional<Failure>> refusal) {
    return [refusal]() -> std::optional<QString> {
        const QString message = *refusal ? (*refusal)->message() : QString();
        return message.isEmpty() ? l10n().twin(u"Impossible de supprimer la structure",
                                               u"Unable to delete the structure")
                                 : message;
    };
}

StructureListPage::OpenForm defaultForm(StructureFormDialog::Dependencies form) {
    return [form](QWidget* parent, bool national, std::optional<Structure> structure) {
        return showStructureFormDialog(parent, form, national, std::move(structure));
    };
}

}  // namespace

const QString StructureListPage::kTemplateName = QStringLiteral("modele-import-structures.xlsx");

StructureListPage::StructureListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("structureListPage"));
    openForm_ = defaultForm(deps_.form);
    openUrl_ = [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    modes_ = new QStackedLayout(this);
    scaffold_ = new ListPageScaffold(QStringLiteral("Structures"));
    modes_->addWidget(scaffold_);
    QPointer<StructureListPage> guard(this);
    technician_ = new StructureTechnicianView(
        {[this] { goBack(); }, [this] { reload(); }, [this](const QString& c) { copyCode(c); },
         [this](const QString& n) { openLink(QStringLiteral("tel"), n); },
         [this](const QString& a) {
             openLink(QStringLiteral("mailto"), a);
         }});
    modes_->addWidget(technician_);
    if (!deps_.snackBars) {
        ownSnackBar_ = new InlineSnackBar(this);
    }

    buildHero();
    scaffold_->setFilterBar(buildFilters());
    buildList();
    const std::shared_ptr<StructureList> list = deps_.structures->list();
    scaffold_->setFooter(Bind::pagination(QStringLiteral("structure(s)"), list));
    scaffold_->setOnRetry([this] { reload(); });
    scaffold_->setOnBack([this] { goBack(); });
    // Full-window pages name their way back "backButton", as the application looks for it.
    if (auto* back = scaffold_->hero()->findChild<QAbstractButton*>(QStringLiteral("heroBack"))) {
        back->setObjectName(QStringLiteral("backButton"));
    }
    list->listen(this, [this](const StructureList::State&) { render(); });
    deps_.structures->listen(this, [this](const StructuresState&) {
        renderStats();
        renderActions();
    });
    if (deps_.session) {
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            applyRights();
            render();
        });
    }
    applyRights();
    render();
    renderStats();
    renderActions();
    // The opening loads wait for the first frame and run side by side.
    QTimer::singleShot(0, this, [guard] {
        if (guard) {
            guard->reload();
        }
    });
}

StructureListPage::~StructureListPage() = default;

bool StructureListPage::may(StructureAbility ability) const {
    return session_ && session_->may(ability);
}

bool StructureListPage::isTechnician() const {
    return session_ && session_->isTechnicien();
}

bool StructureListPage::showsTechnicianView() const {
    return modes_->currentWidget() == technician_;
}

void StructureListPage::reload() {
    deps_.structures->load();
    deps_.structures->loadStats();
}

void StructureListPage::goBack() {
    if (!deps_.navigator) {
        return;
    }
    if (deps_.navigator->canPop()) {
        deps_.navigator->pop();
    } else {
        deps_.navigator->go(AppPaths::settings());
    }
}

void StructureListPage::buildHero() {
    scaffold_->setSubtitle(
        l10n().twin(u"Liste des structures de votre DREN \u2014 import Excel/CSV et export",
                    u"List of your DREN's structures \u2014 Excel/CSV import and export"));
    scaffold_->setLeadingIcon(structuresIcon(kBrand));
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QString add = l10n().twin(u"Ajouter une structure", u"Add a structure");
    addButton_ = new QPushButton(AppIcons::icon(AppIcon::add, Qt::white), add);
    addButton_->setObjectName(QStringLiteral("addStructureButton"));
    addButton_->setToolTip(add);
    addButton_->setCursor(Qt::PointingHandCursor);
    addButton_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                       " border-radius: 10px; min-height: 40px; padding: 0 16px;"
                       " font-weight: 600; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(QColor(0xF7, 0x7F, 0x00).name(), QColor(0xF7, 0x7F, 0x00).lighter(110).name()));
    connect(addButton_, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    row->addWidget(addButton_);

    files_ = std::make_unique<ReferentialFileActions>(
        row, this,
        ReferentialFiles::callsOf(deps_.structures, &StructuresNotifier::importStructures),
        ReferentialFileActions::Words{
            ShellIcons::icon(ShellGlyph::description, Qt::white),
            ShellIcons::icon(ShellGlyph::fileUpload, Qt::white),
            l10n().twin(u"Importer des structures", u"Import structures"),
            {l10n().twin(u"Import terminé", u"Import complete"),
             l10n().twin(u" structure(s) créée(s)", u" structure(s) created"),
             l10n().twin(u" structure(s) mise(s) à jour", u" structure(s) updated")},
            kTemplateName,
            QStringLiteral("structures")},
        ReferentialFileActions::Seams{
            deps_.picker, deps_.showReport, deps_.save, deps_.clock,
            [this](const QString& text, bool error) { notice(text, error); }, [this] { reload(); },
            [this] {
                renderActions();
            }});
    scaffold_->setActions(actions);
}

QWidget* StructureListPage::buildFilters() {
    const std::shared_ptr<StructureList> list = deps_.structures->list();
    filterBar_ = new FilterBar(l10n().twin(u"Rechercher une structure", u"Search for a structure"));
    typeChoice_ = filterBar_->addChoice(new FilterChoice(
        l10n().twin(u"Tous les types", u"All types"), codedOptions(structureTypes)));
    typeChoice_->setToolTip(QStringLiteral("Type"));
    statusChoice_ = filterBar_->addChoice(new FilterChoice(
        l10n().twin(u"Tous les statuts", u"All statuses"), structureStatusOptions()));
    statusChoice_->setToolTip(l10n().twin(u"Statut", u"Status"));
    // The search is kept trimmed; one of spaces only is no search.
    const std::weak_ptr<StructureList> weak = list;
    filterBar_->setOnSearch([weak](const QString& text) {
        if (auto l = weak.lock()) {
            const QString trimmed = text.trimmed();
            l->updateFilters([&trimmed](StructureFilters& f) {
                f.search = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
            });
        }
    });
    Bind::choice(typeChoice_, list, &StructureFilters::type);
    Bind::choice(statusChoice_, list, &StructureFilters::actif);
    Bind::reset(filterBar_, list, [](const StructureFilters& f) { return f.isActive(); });
    return filterBar_;
}

void StructureListPage::buildList() {
    model_ = new ListModel<Structure>([](const Structure& s) { return ListKey(s.id.value_or(0)); },
                                      this);
    ListCardSpec<Structure> card;
    card.content = [](const Structure& s) {
        return StructureCard::content(l10n(), s);
    };
    card.actions = {
        {{AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
          &ColorScheme::primary},
         [this](const Structure& s) { openForm(s); },
         [this](const Structure&) {
             return may(StructureAbility::edit);
         }},
        {{AppIcons::icon(AppIcon::deleteOutline, Qt::black), l10n().twin(u"Supprimer", u"Delete"),
          &ColorScheme::error},
         [this](const Structure& s) { confirmArchive(s); },
         [this](const Structure&) {
             return may(StructureAbility::remove) && !archivingId_;
         }},
    };
    card.height = 132;
    model_->setCard(card);
    model_->setOnOpen([this](const Structure& s) { showDetail(s); });
    content_ = new ListContent(model_);
    content_->installEventFilter(this);
    scaffold_->setContent(content_);

    empty_ = new PremiumEmptyState(
        PremiumEmptyStateType::empty, structuresIcon(Qt::black),
        l10n().twin(u"Aucune structure", u"No structures"),
        l10n().twin(u"Aucune structure enregistrée pour le moment.\nTéléchargez le modèle, "
                    u"remplissez-le puis importez-le pour charger la liste des structures de "
                    u"votre DREN.",
                    u"No structures recorded yet.\nDownload the template, fill it in and import "
                    u"it to load your DREN's structure list."));
    scaffold_->setEmptyState(empty_);
}

bool StructureListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) {
        applyColumns(false);
        renderActions();
    }
    return QWidget::eventFilter(watched, event);
}

void StructureListPage::applyColumns(bool force) {
    const int width = content_->width();
    const QList<Id> ids = StructureColumns::visible(width);
    const bool edit = may(StructureAbility::edit);
    const bool remove = may(StructureAbility::remove);
    QString key;
    for (const Id id : ids) {
        key += QString::number(static_cast<int>(id));
    }
    key += QStringLiteral("/%1%2").arg(edit).arg(remove);
    if (!force && key == columnsKey_) {
        return;
    }
    columnsKey_ = key;
    const RowAction<Structure> details{{AppIcons::icon(AppIcon::info, Qt::black),
                                        l10n().twin(u"Détails", u"Details"), &ColorScheme::primary},
                                       [this](const Structure& s) {
                                           showDetail(s);
                                       }};
    const RowAction<Structure> editAction{
        {AppIcons::icon(AppIcon::edit, Qt::black), l10n().twin(u"Modifier", u"Edit"),
         &ColorScheme::primary},
        [this](const Structure& s) { openForm(s); },
        [this](const Structure&) {
            return may(StructureAbility::edit);
        }};
    const RowAction<Structure> removeAction{
        {AppIcons::icon(AppIcon::deleteOutline, Qt::black), l10n().twin(u"Supprimer", u"Delete"),
         &ColorScheme::error},
        [this](const Structure& s) { confirmArchive(s); },
        [this](const Structure&) {
            return may(StructureAbility::remove);
        }};
    QList<Column> columns;
    for (const Id id : ids) {
        switch (id) {
            case Id::code:
                columns.append(Column::text(
                    QStringLiteral("CODE"), {0, 120}, [](const Structure& s) { return s.code; },
                    true));
                break;
            case Id::name:
                columns.append(
                    Column::text(l10n().twin(u"NOM DE L'ÉTABLISSEMENT", u"ESTABLISHMENT NAME"),
                                 {4, 150}, [](const Structure& s) { return s.libelle; }));
                break;
            case Id::type:
                columns.append(
                    Column::chip(QStringLiteral("TYPE"), {0, 132}, [](const Structure& s) {
                        return ListChip{StructureL10n::typeLabel(l10n(), s.type),
                                        StructureTypeStyle::of(s.type).colour};
                    }));
                break;
            case Id::locality:
                columns.append(Column::text(l10n().twin(u"LOCALITÉ", u"LOCALITY"), {0, 110},
                                            [](const Structure& s) { return orDash(s.ville); }));
                break;
            case Id::agent:
                columns.append(Column::twoLine(
                    l10n().twin(u"AGENT QELT", u"QELT AGENT"), {3, 140}, [](const Structure& s) {
                        if (!s.hasAgent()) {
                            return ListTwoLine{l10n().twin(u"Aucun agent QELT", u"No QELT agent"),
                                               QString(), std::nullopt};
                        }
                        return ListTwoLine{*s.agentDisplayNom(),
                                           s.agentContact().value_or(QString()), std::nullopt};
                    }));
                break;
            case Id::head:
                columns.append(Column::text(
                    l10n().twin(u"CHEF DE STRUCTURE", u"HEAD OF STRUCTURE"), {2, 120},
                    [](const Structure& s) { return orDash(s.responsableNom); }, true));
                break;
            case Id::status:
                columns.append(Column::chip(
                    l10n().twin(u"STATUT", u"STATUS"), {0, 96}, [](const Structure& s) {
                        return codedChip(structureStatuses, structureStatusOf(s.actif));
                    }));
                break;
            case Id::actions:
                columns.append(Column::actions(QStringLiteral("ACTIONS"),
                                               {0, StructureColumns::actionsWidth(edit, remove)},
                                               {details, editAction, removeAction}));
                break;
        }
    }
    model_->setColumns(columns);
}

void StructureListPage::applyRights() {
    const bool technician = isTechnician();
    modes_->setCurrentWidget(technician ? static_cast<QWidget*>(technician_) : scaffold_);
    const bool creates = may(StructureAbility::create);
    const bool reads = may(StructureAbility::read);
    addButton_->setVisible(creates);
    files_->templateButton()->setVisible(creates);
    files_->importButton()->setVisible(creates);
    files_->exportButton()->setVisible(reads);
    addButton_->parentWidget()->setVisible(creates || reads);
    if (creates) {
        empty_->setAction(
            l10n().twin(u"Ajouter une structure", u"Add a structure"),
            [this] { openForm(std::nullopt); }, AppIcons::icon(AppIcon::add, Qt::black));
    } else {
        empty_->setAction(QString(), nullptr);
    }
    applyColumns(true);
    model_->refresh();
}

void StructureListPage::render() {
    const StructureList::State& s = deps_.structures->list()->state();
    if (isTechnician()) {
        technician_->show(
            s.items.isEmpty() ? std::nullopt : std::optional<Structure>(s.items.first()),
            s.isLoading, session_);
        return;
    }
    model_->setItems(s.items);
    ListBodyState body;
    body.isLoading = s.isLoading && s.items.isEmpty();
    // A failure over a list still shown leaves the list.
    if (s.error && s.items.isEmpty()) {
        body.error =
            s.error->message().isEmpty() ? failureMessage(l10n(), *s.error) : s.error->message();
    }
    body.isEmpty = s.items.isEmpty();
    scaffold_->setBodyState(body);
}

void StructureListPage::renderStats() {
    const StructuresState& s = deps_.structures->state();
    const int total = s.stats ? s.stats->total : deps_.structures->list()->state().total;
    if (!s.stats && total == 0) {
        scaffold_->setStats({});
        return;
    }
    QList<ListPageHeroStat> stats{
        {structuresIcon(Qt::white), QStringLiteral("structure(s)"), QString::number(total)}};
    if (s.stats) {
        stats.append({AppIcons::icon(AppIcon::checkCircle, Qt::white),
                      l10n().twin(u"actives", u"active"), QString::number(s.stats->actifs)});
        if (s.stats->inactifs > 0) {
            stats.append({AppIcons::icon(AppIcon::cancel, Qt::white),
                          l10n().twin(u"inactives", u"inactive"),
                          QString::number(s.stats->inactifs)});
        }
        for (const StructureType type :
             {StructureType::etablissement, StructureType::service, StructureType::direction}) {
            const QString code = structureTypes.wire(type);
            if (const int count = s.stats->countForType(code); count > 0) {
                stats.append({StructureTypeStyle::iconOf(code, Qt::white),
                              structureTypes.label(type), QString::number(count)});
            }
        }
    }
    scaffold_->setStats(stats);
}

void StructureListPage::renderActions() {
    const StructuresState& s = deps_.structures->state();
    const bool busy = s.isImporting || s.isDownloading || files_->importer()->isBusy();
    files_->render(width() < 1200, busy, s.isImporting);
    addButton_->setEnabled(!busy);
}

void StructureListPage::downloadTemplate() {
    files_->importer()->runTemplate();
}

void StructureListPage::importFile() {
    files_->importer()->run(this);
}

void StructureListPage::notice(const QString& text, bool error) {
    SnackBarPresenter* presenter = deps_.snackBars ? deps_.snackBars.get() : ownSnackBar_;
    if (presenter) {
        presenter->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::success);
    }
}

void StructureListPage::copyCode(const QString& code) {
    QGuiApplication::clipboard()->setText(code);
    notice(l10n().twin(u"Code copié dans le presse-papiers", u"Code copied to clipboard"), false);
}

void StructureListPage::openLink(const QString& scheme, const QString& target) {
    QUrl url;
    url.setScheme(scheme);
    url.setPath(target.trimmed());
    if (url.isValid() && !target.trimmed().isEmpty() && openUrl_) {
        openUrl_(url);
    }
}

StructureDetailSheet* StructureListPage::openSheet() const {
    return sheet_ && !sheet_->isDismissed() ? qobject_cast<StructureDetailSheet*>(sheet_->panel())
                                            : nullptr;
}

void StructureListPage::showDetail(const Structure& structure) {
    if (sheet_) {
        sheet_->dismiss();
    }
    QPointer<StructureListPage> self(this);
    const auto afterClosing = [self](std::function<void(StructureListPage*)> then) {
        return [self, then] {
            if (!self || !self->sheet_) {
                return;
            }
            ModalOverlay* overlay = self->sheet_;
            QObject::connect(
                overlay, &ModalOverlay::closed, self,
                [self, then] {
                    if (self) {
                        then(self);
                    }
                },
                Qt::SingleShotConnection);
            overlay->dismiss();
        };
    };
    StructureDetailSheet::Actions actions;
    actions.close = [self] {
        if (self && self->sheet_) {
            self->sheet_->dismiss();
        }
    };
    actions.edit =
        afterClosing([structure](StructureListPage* page) { page->openForm(structure); });
    actions.remove =
        afterClosing([structure](StructureListPage* page) { page->confirmArchive(structure); });
    actions.copyCode = [self](const QString& code) {
        if (self) {
            self->copyCode(code);
        }
    };
    actions.call = [self](const QString& number) {
        if (self) {
            self->openLink(QStringLiteral("tel"), number);
        }
    };
    actions.mail = [self](const QString& address) {
        if (self) {
            self->openLink(QStringLiteral("mailto"), address);
        }
    };
    auto* sheet = new StructureDetailSheet(structure, may(StructureAbility::edit),
                                           may(StructureAbility::remove), std::move(actions));
    ModalOverlay::Options options;
    options.maxWidth = 680;
    options.maxHeightShare = 0.92;
    sheet_ = ModalOverlay::open(this, sheet, options);
}

void StructureListPage::openForm(std::optional<Structure> structure) {
    runForm(std::move(structure));
}

QCoro::Task<void> StructureListPage::runForm(std::optional<Structure> structure) {
    QPointer<StructureListPage> self(this);
    const bool national = session_ && session_->isNationalUser();
    const bool creating = !structure.has_value();
    const OpenForm open = openForm_;
    const bool saved = co_await open(this, national, std::move(structure));
    if (!self || !saved) {
        co_return;
    }
    self->notice(
        creating ? l10n().twin(u"Structure créée avec succès", u"Structure created successfully")
                 : l10n().twin(u"Structure mise à jour", u"Structure updated"),
        false);
}

ConfirmQuestion StructureListPage::archiveQuestion(const Structure& structure) {
    return {l10n().twin(u"Supprimer la structure", u"Delete structure"),
            l10n().twin(u"Archiver « ", u"Archive \"") + structure.libelle +
                l10n().twin(u" » ? Elle n'apparaîtra plus dans les listes.",
                            u"\"? It will no longer appear in lists."),
            l10n().twin(u"Supprimer", u"Delete")};
}

void StructureListPage::confirmArchive(const Structure& structure) {
    runArchive(structure);
}

QCoro::Task<void> StructureListPage::runArchive(Structure structure) {
    // One archiving at a time, whichever control asked (a row, a card or the sheet).
    if (archivingId_ || !structure.id) {
        co_return;
    }
    QPointer<StructureListPage> self(this);
    const std::shared_ptr<StructuresNotifier> structures = deps_.structures;
    const int id = *structure.id;
    archivingId_ = id;
    model_->refresh();
    const auto refusal = std::make_shared<std::optional<Failure>>();
    SaveProgressOptions options;
    options.failureMessage = archiveFailureText(refusal);
    co_await confirmed_.run(this, archiveQuestion(structure),
                            archiveAction(structures, id, refusal),
                            l10n().twin(u"Structure archivée", u"Structure archived"), options);
    if (!self) {
        co_return;
    }
    self->archivingId_.reset();
    self->model_->refresh();
}
