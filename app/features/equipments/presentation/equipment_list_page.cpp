#include "features/equipments/presentation/equipment_list_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/time/clock.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/equipments/domain/equipment_abilities.h"
#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/equipment_paths.h"
#include "features/equipments/presentation/equipment_deletion.h"
#include "features/equipments/presentation/equipment_formats.h"
#include "features/equipments/presentation/equipment_import.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/import_menu_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/selection_bar.h"
#include "shared/kit/bulk_runner.h"
#include "shared/kit/paged_list_binding.h"
#include "shared/premium/premium_empty_state.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using Column = TableColumn<Equipment>;
using Bind = PagedListBinding<Equipment, EquipmentFilters>;

EquipmentListPage::Permissions permissionsOf(const AuthState& auth) {
    if (!auth.isAuthenticated || !auth.user) {
        return {};
    }
    const UserSession& user = *auth.user;
    return {user.may(EquipmentAbility::create), user.may(EquipmentAbility::import),
            user.may(EquipmentAbility::exportList), user.may(EquipmentAbility::edit),
            user.may(EquipmentAbility::remove)};
}

ListChip statusChip(const Equipment& e) {
    return codedChip(equipmentStatuses, e.etat);
}

std::optional<ListChip> warrantyChip(const Equipment& e, const QDateTime& now) {
    if (!e.garantieFin) {
        return std::nullopt;
    }
    const WarrantyStatus status = e.warrantyStatus(now);
    return codedChip(warrantyStatuses, status);
}

QString initialsOf(const Equipment& e) {
    const QString brand = e.marque.trimmed();
    return brand.isEmpty() ? QStringLiteral("?") : brand.left(2).toUpper();
}

QString joined(const QList<std::optional<QString>>& parts) {
    QStringList kept;
    for (const std::optional<QString>& part : parts) {
        if (part && !part->isEmpty()) {
            kept.append(*part);
        }
    }
    return kept.join(QStringLiteral(" • "));
}

QString agentLine(const Equipment& e) {
    if (!e.agentQeltNom) {
        return {};
    }
    return joined({e.agentQeltNom, e.agentQeltContact});
}

ListCard cardOf(const Equipment& e, const QDateTime& now) {
    ListCard card;
    card.avatar = ListAvatar{e.photoUrl.value_or(QString()), initialsOf(e),
                             ToneColours::of(equipmentStatuses.tone(e.etat)), QColor()};
    card.title = e.nomComplet();
    card.subtitle = QStringLiteral("#") + e.numeroInventaire;
    if (e.categorie) {
        card.subtitle = *e.categorie + QStringLiteral(" · ") + card.subtitle;
    }
    card.chips.append(statusChip(e));
    if (const std::optional<ListChip> warranty = warrantyChip(e, now)) {
        card.chips.append(*warranty);
    }
    if (e.dateAcquisition) {
        card.chips.append(
            {EquipmentFormats::date(*e.dateAcquisition), ToneColours::of(Tone::info)});
    }
    if (e.fournisseur || e.serviceUtilisateur) {
        card.lines.append(joined({e.fournisseur, e.serviceUtilisateur}));
    }
    if (const QString agent = agentLine(e); !agent.isEmpty()) {
        card.lines.append(agent);
    }
    return card;
}

QList<FilterChoice::Option> categoryOptions(const QList<EquipmentCategory>& categories) {
    QList<FilterChoice::Option> options;
    for (const EquipmentCategory& category : categories) {
        options.append({category.libelle, QString::number(category.id)});
    }
    return options;
}

FileExport::Texts exportTexts() {
    return {[](ExportFormat format, const QString&) {
                return format == ExportFormat::pdf
                           ? l10n().twin(u"Point des équipements exporté en PDF",
                                         u"Equipment overview exported as PDF")
                           : l10n().twin(u"Export CSV téléchargé", u"CSV export downloaded");
            },
            [](ExportFormat, const Failure& failure) {
                return l10n().twin(u"Erreur lors de l'export : ", u"Export error: ") +
                       failureMessage(l10n(), failure);
            }};
}

EquipmentRepository::ExportKind kindOf(ExportFormat format) {
    return format == ExportFormat::pdf ? EquipmentRepository::ExportKind::pdf
                                       : EquipmentRepository::ExportKind::csv;
}

}  // namespace

EquipmentListPage::EquipmentListPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    bulk_ = new BulkRunner(&selection_, this);
    scaffold_ = new ListPageScaffold(l10n().twin(u"Équipements", u"Equipment"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    scaffold_->setSubtitle(l10n().twin(u"Gestion du parc informatique", u"IT fleet management"));
    scaffold_->setLeadingIcon(ShellIcons::icon(ShellGlyph::devices, QColor(0x0B6E4F), 32));
    scaffold_->setOnRetry([this] { retry(); });
    scaffold_->setEmptyState(new PremiumEmptyState(
        PremiumEmptyStateType::empty, ShellIcons::icon(ShellGlyph::devices, QColor(0x9E9E9E), 64),
        l10n().twin(u"Aucun équipement trouvé", u"No equipment found"),
        l10n().twin(u"Ajoutez un équipement pour commencer", u"Add an equipment to get started")));

    buildModel();
    buildHeader();
    buildFilters();
    buildSelectionBar();
    scaffold_->setFooter(
        Bind::pagination(l10n().twin(u"équipement(s)", u"equipment(s)"), deps_.list));

    if (deps_.auth) {
        deps_.auth->watch(this,
                          [this](const AuthState& auth) { applyPermissions(permissionsOf(auth)); });
    } else {
        applyPermissions({});
    }
    deps_.list->watch(this, [this](const EquipmentListState& s) { showList(s); });
    deps_.equipment->watch(this, [this](const EquipmentState& s) { showLookups(s); });
}

EquipmentListPage::~EquipmentListPage() = default;

void EquipmentListPage::buildModel() {
    model_ = new ListModel<Equipment>(equipmentKey, this);
    const std::shared_ptr<const Clock> clock = deps_.clock;
    const QPointer<EquipmentListPage> self(this);
    model_->setColumns({
        Column::check(),
        Column::text(l10n().twin(u"N° Inventaire", u"Inventory no."), {2, 104},
                     [](const Equipment& e) { return e.numeroInventaire; }),
        Column::text(l10n().twin(u"Équipement", u"Equipment"), {3, 120},
                     [](const Equipment& e) { return e.nomComplet(); }),
        Column::chip(l10n().twin(u"Catégorie", u"Category"), {1, 92},
                     [](const Equipment& e) {
                         return ListChip{e.categorie.value_or(QString()), QColor(0x0B6E4F)};
                     }),
        Column::chip(l10n().twin(u"État", u"Status"), {1, 84}, statusChip),
        Column::chip(l10n().twin(u"Garantie", u"Warranty"), {2, 124},
                     [clock](const Equipment& e) {
                         return warrantyChip(e, clock->now()).value_or(ListChip{});
                     }),
        Column::text(l10n().twin(u"Fournisseur", u"Supplier"), {1, 84},
                     [](const Equipment& e) { return e.fournisseur.value_or(QString()); }),
        Column::twoLine(l10n().twin(u"Agent QELT", u"QELT agent"), {2, 104},
                        [](const Equipment& e) {
                            return ListTwoLine{
                                e.agentQeltNom.value_or(QString()),
                                e.agentQeltNom ? e.agentQeltContact.value_or(QString()) : QString(),
                                std::nullopt};
                        }),
        Column::text(QStringLiteral("Acquisition"), {0, 88},
                     [](const Equipment& e) {
                         return e.dateAcquisition ? EquipmentFormats::date(*e.dateAcquisition)
                                                  : QString();
                     }),
        Column::actions(QStringLiteral("Actions"), {0, 104},
                        {{{AppIcons::icon(AppIcon::visibility, Qt::black),
                           l10n().twin(u"Voir la fiche", u"View details"), &ColorScheme::primary},
                          [self](const Equipment& e) {
                              if (self && self->deps_.navigator && e.id) {
                                  self->deps_.navigator->push(EquipmentPaths::detail(*e.id));
                              }
                          }},
                         {{AppIcons::icon(AppIcon::edit, Qt::black),
                           l10n().twin(u"Modifier", u"Edit"), &ColorScheme::primary},
                          [self](const Equipment& e) {
                              if (self && self->deps_.navigator && e.id) {
                                  self->deps_.navigator->push(EquipmentPaths::edit(*e.id), e);
                              }
                          },
                          [self](const Equipment&) {
                              return self && self->permissions_.edit;
                          }},
                         {{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                           l10n().twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                          [self](const Equipment& e) {
                              if (self) {
                                  self->deleteOne(e);
                              }
                          },
                          [self](const Equipment&) {
                              return self && self->permissions_.remove;
                          }}}),
    });
    ListCardSpec<Equipment> card;
    card.content = [clock](const Equipment& e) {
        return cardOf(e, clock->now());
    };
    card.actions = {{{AppIcons::icon(AppIcon::deleteOutline, Qt::black),
                      l10n().twin(u"Supprimer", u"Delete"), &ColorScheme::error},
                     [self](const Equipment& e) {
                         if (self) {
                             self->deleteOne(e);
                         }
                     },
                     [self](const Equipment&) {
                         return self && self->permissions_.remove;
                     }}};
    card.height = 150;
    card.minWidth = 320;
    model_->setCard(card);
    model_->setCheckable([](const Equipment& e) { return e.id.has_value(); });
    model_->setOnOpen([self](const Equipment& e) {
        if (self && self->deps_.navigator && e.id) {
            self->deps_.navigator->push(EquipmentPaths::detail(*e.id));
        }
    });
    model_->setSelection(&selection_);
    if (deps_.fetchPhoto) {
        model_->setAvatarFetch(deps_.fetchPhoto);
    }
    content_ = new ListContent(model_);
    scaffold_->setContent(content_);
}

void EquipmentListPage::buildHeader() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const std::shared_ptr<EquipmentRepository> repository = deps_.repository;
    const std::shared_ptr<EquipmentListController> list = deps_.list;
    const QPointer<EquipmentListPage> self(this);
    const ScreenNotice notice = [self](const QString& text, bool isError) {
        if (self) {
            self->notify(text, isError);
        }
    };
    auto* exporter = new FileExport(
        {[repository, list](ExportFormat format) {
             return repository->exportEquipments(kindOf(format), list->state().filters, {});
         },
         QStringLiteral("equipements"), deps_.clock, exportTexts(), notice,
         deps_.save ? deps_.save : FileExport::temporaryFolder()});
    exportButton_ =
        new ExportMenuButton({{ExportFormat::pdf, QStringLiteral("PDF"),
                               l10n().twin(u"Point des équipements", u"Equipment overview")},
                              {ExportFormat::csv, QStringLiteral("CSV"),
                               l10n().twin(u"Virgule séparée", u"Comma separated")}},
                             exporter);
    exportButton_->setTexts(l10n().twin(u"Exporter", u"Export"),
                            l10n().twin(u"Exporter", u"Export"));

    if (deps_.filePicker) {
        importButton_ = new ImportMenuButton(
            new FileImport(EquipmentImport::dependencies(
                repository, deps_.filePicker, [list] { list->reload(); }, notice,
                deps_.saveTemplate)),
            {l10n().twin(u"Importer", u"Import"), l10n().twin(u"Importer", u"Import"),
             l10n().twin(u"Télécharger le modèle", u"Download template"),
             l10n().twin(u"CSV à remplir", u"CSV to fill in"),
             l10n().twin(u"Importer un fichier", u"Import a file"),
             l10n().twin(u"Création en masse", u"Bulk creation")},
            ShellIcons::icon(ShellGlyph::fileUpload, Qt::white, 18));
    }
    row->addWidget(exportButton_);
    if (importButton_) {
        row->addWidget(importButton_);
    }

    createButton_ = new QPushButton(AppIcons::icon(AppIcon::add, Qt::white),
                                    l10n().twin(u"Nouvel équipement", u"New equipment"));
    createButton_->setProperty("variant", QStringLiteral("filled"));
    createButton_->setCursor(Qt::PointingHandCursor);
    connect(createButton_, &QPushButton::clicked, this, [this] {
        if (deps_.navigator) {
            deps_.navigator->push(EquipmentPaths::create());
        }
    });
    row->addWidget(createButton_);
    scaffold_->setActions(actions);

    selectionExport_ =
        new FileExport({[repository, self](ExportFormat format) {
                            QList<int> ids;
                            if (self) {
                                for (ListKey key : self->selection_.keys()) {
                                    ids.append(static_cast<int>(key));
                                }
                            }
                            return repository->exportEquipments(kindOf(format), {}, ids);
                        },
                        QStringLiteral("equipements_selection"), deps_.clock, exportTexts(), notice,
                        deps_.save ? deps_.save : FileExport::temporaryFolder()},
                       this);
}

void EquipmentListPage::buildFilters() {
    filterBar_ = new FilterBar(l10n().twin(u"Rechercher...", u"Search..."));
    categoryChoice_ = filterBar_->addChoice(new FilterChoice(l10n().twin(u"Toutes", u"All"), {}));
    categoryChoice_->setToolTip(l10n().twin(u"Catégorie", u"Category"));
    statusChoice_ = filterBar_->addChoice(
        new FilterChoice(l10n().twin(u"Tous", u"All"), codedOptions(equipmentStatuses)));
    statusChoice_->setToolTip(l10n().twin(u"État", u"Status"));
    Bind::search(filterBar_, deps_.list, &EquipmentFilters::search);
    Bind::choice(categoryChoice_, deps_.list, &EquipmentFilters::categorieId);
    Bind::choice(statusChoice_, deps_.list, &EquipmentFilters::etat);
    Bind::reset(filterBar_, deps_.list, [](const EquipmentFilters& f) { return f.isActive(); });
    scaffold_->setFilterBar(filterBar_);
}

void EquipmentListPage::buildSelectionBar() {
    selectionBar_ = new SelectionBar(&selection_, [](int count) {
        return QString::number(count) + l10n().twin(u" sélectionné(s)", u" selected");
    });
    QToolButton* exportPdf = selectionBar_->addAction(
        ExportMenuButton::formatIcon(ExportFormat::pdf),
        l10n().twin(u"Exporter la sélection en PDF", u"Export selection as PDF"),
        [this] { exportSelection(); });
    selectionExportActions_.append(exportPdf);
    connect(selectionExport_, &FileExport::busyChanged, exportPdf,
            [exportPdf](bool busy) { exportPdf->setEnabled(!busy); });
    QToolButton* remove = selectionBar_->addAction(
        AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
        l10n().twin(u"Supprimer la sélection", u"Delete selection"), [this] { deleteSelection(); },
        true);
    selectionDeleteActions_.append(remove);
    connect(bulk_, &BulkRunner::runningChanged, selectionBar_, &SelectionBar::setBusy);
    scaffold_->setSelectionBar(selectionBar_);
    // Shown only while something is ticked (the frame shows a bar when it is placed).
    selectionBar_->setVisible(!selection_.isEmpty());
}

void EquipmentListPage::applyPermissions(const Permissions& permissions) {
    permissions_ = permissions;
    exportButton_->setVisible(permissions.exportList);
    if (importButton_) {
        importButton_->setVisible(permissions.import);
    }
    createButton_->setVisible(permissions.create);
    for (QWidget* action : selectionExportActions_) {
        action->setVisible(permissions.exportList);
    }
    for (QWidget* action : selectionDeleteActions_) {
        action->setVisible(permissions.remove);
    }
    model_->refresh();
}

QStringList EquipmentListPage::rowActionNames() const {
    QStringList names{QStringLiteral("view")};
    if (permissions_.edit) {
        names.append(QStringLiteral("edit"));
    }
    if (permissions_.remove) {
        names.append(QStringLiteral("delete"));
    }
    return names;
}

QStringList EquipmentListPage::selectionActionNames() const {
    QStringList names;
    if (permissions_.exportList) {
        names.append(QStringLiteral("export"));
    }
    if (permissions_.remove) {
        names.append(QStringLiteral("delete"));
    }
    return names;
}

void EquipmentListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loadedOnce_) {
        return;
    }
    loadedOnce_ = true;
    // After the first frame: the list, then the categories and the figures, none waiting.
    QTimer::singleShot(0, this, [this] {
        deps_.list->reload();
        deps_.equipment->loadCategories();
        deps_.equipment->loadStats();
    });
}

void EquipmentListPage::showList(const EquipmentListState& list) {
    model_->setItems(list.items);
    refreshBody();
}

void EquipmentListPage::showLookups(const EquipmentState& state) {
    categoryChoice_->setOptions(categoryOptions(state.categories));
    const EquipmentFormats::HeroCounts counts = EquipmentFormats::heroCounts(state.stats);
    scaffold_->setStats(
        {{ShellIcons::icon(ShellGlyph::devices, Qt::white, 16),
          l10n().twin(u"Équipements", u"Equipment"), QString::number(counts.total)},
         {AppIcons::icon(AppIcon::checkCircle, Qt::white),
          l10n().twin(u"Opérationnels", u"Operational"), QString::number(counts.operational)},
         {AppIcons::icon(AppIcon::errorOutline, Qt::white),
          l10n().twin(u"En panne", u"Out of order"), QString::number(counts.broken)},
         {AppIcons::icon(AppIcon::cancel, Qt::white),
          l10n().twin(u"Hors service", u"Out of service"), QString::number(counts.outOfService)}});
    refreshBody();
}

void EquipmentListPage::retry() {
    // Every load of this page that failed, the list's always (the error shows over an empty list).
    const EquipmentState& lookups = deps_.equipment->state();
    const bool categories = lookups.categoriesError.has_value();
    const bool stats = lookups.statsError.has_value();
    deps_.list->reload();
    if (categories) {
        deps_.equipment->loadCategories();
    }
    if (stats) {
        deps_.equipment->loadStats();
    }
}

void EquipmentListPage::refreshBody() {
    const EquipmentListState& list = deps_.list->state();
    const EquipmentState& lookups = deps_.equipment->state();
    const bool empty = list.items.isEmpty();
    // The failures of this page's own loads; a write's or another page's lookup's are not its.
    const std::optional<Failure> failure = list.error                ? list.error
                                           : lookups.categoriesError ? lookups.categoriesError
                                                                     : lookups.statsError;
    ListBodyState body;
    body.isLoading = list.isLoading;
    // A failure shows only over an empty list: a page on screen stays.
    if (empty && failure) {
        body.error = failureMessage(l10n(), *failure);
    }
    body.isEmpty = empty;
    scaffold_->setBodyState(body);
    if (QWidget* footer = scaffold_->findChild<PaginationBar*>()) {
        footer->setVisible(!empty);
    }
}

void EquipmentListPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::success);
    }
}

void EquipmentListPage::deleteOne(const Equipment& equipment) {
    if (!equipment.id) {
        return;
    }
    const int id = *equipment.id;
    const std::shared_ptr<EquipmentNotifier> notifier = deps_.equipment;
    SaveProgressOptions options;
    options.refusalMessage = equipmentDeletionFailure;
    confirmed_.run(
        this,
        {l10n().twin(u"Supprimer cet équipement ?", u"Delete this equipment?"),
         l10n().twin(u"L'équipement ", u"Equipment ") + equipment.nomComplet() +
             QStringLiteral(" (") + equipment.numeroInventaire +
             l10n().twin(u") sera supprimé.", u") will be deleted."),
         l10n().twin(u"Supprimer", u"Delete")},
        [notifier, id] { return equipmentDeletion(notifier, id); },
        l10n().twin(u"Équipement supprimé", u"Equipment deleted"), options);
}

void EquipmentListPage::deleteSelection() {
    const QList<ListKey> keys = selection_.keys();
    if (keys.isEmpty()) {
        return;
    }
    const std::shared_ptr<EquipmentNotifier> notifier = deps_.equipment;
    // The bulk run's texts count the failures and the deletions kept in the offline queue; each
    // one's words are not shown.
    BulkTexts bulkTexts{
        [](int deleted) {
            return QString::number(deleted) +
                   l10n().twin(u" équipement(s) supprimé(s)", u" equipment(s) deleted");
        },
        [](int deleted, int failed) {
            return QString::number(deleted) + l10n().twin(u" supprimés, ", u" deleted, ") +
                   QString::number(failed) + l10n().twin(u" en échec", u" failed");
        },
        [](int deleted, int queued, int failed) {
            QString text;
            if (deleted > 0) {
                text = QString::number(deleted) + l10n().twin(u" supprimés, ", u" deleted, ");
            }
            text += QString::number(queued) + l10n().twin(u" mis en file d'attente", u" queued");
            if (failed > 0) {
                text += QStringLiteral(", ") + QString::number(failed) +
                        l10n().twin(u" en échec", u" failed");
            }
            return text;
        }};
    confirmed_.runBulk(
        this,
        {l10n().twin(u"Supprimer ", u"Delete ") + QString::number(keys.size()) +
             l10n().twin(u" équipement(s) ?", u" equipment(s)?"),
         l10n().twin(u"Les équipements sélectionnés seront supprimés.",
                     u"The selected equipment will be deleted."),
         l10n().twin(u"Supprimer", u"Delete")},
        bulk_,
        [notifier](ListKey key) { return equipmentDeletion(notifier, static_cast<int>(key)); },
        bulkTexts);
}

void EquipmentListPage::exportSelection() {
    if (!selection_.isEmpty() && permissions_.exportList) {
        selectionExport_->run(ExportFormat::pdf);
    }
}
