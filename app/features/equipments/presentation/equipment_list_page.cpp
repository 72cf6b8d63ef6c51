/*
 * Describes the equipment list to the generic ListScreen: the constructor fills one ListScreenSpec
 * and hands it to build(). Rows come from the list controller, while the category options and the
 * header figures come from the notifier, and EquipmentListFeed joins the two into one feed. Most
 * callbacks read that state when they are called, so they follow later loads and filter changes.
 * Exports, the import and deletions go through the repository or the notifier, and the permission
 * names decide which abilities each action asks for.
 */
#include "features/equipments/presentation/equipment_list_page.h"

#include "core/theme/tone_colours.h"
#include "core/time/clock.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/equipments/domain/equipment_abilities.h"
#include "features/equipments/domain/equipment_repository.h"
#include "features/equipments/equipment_paths.h"
#include "features/equipments/presentation/equipment_card.h"
#include "features/equipments/presentation/equipment_deletion.h"
#include "features/equipments/presentation/equipment_formats.h"
#include "features/equipments/presentation/equipment_import.h"
#include "features/equipments/presentation/equipment_list_feed.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/list_columns.h"
#include "shared/components/list_page_hero_stats.h"
#include "shared/shell/shell_icons.h"

namespace {

using EquipmentColumn = TableColumn<Equipment>;

QIcon equipmentIcon(const QColor& colour) {
    return ShellIcons::icon(ShellGlyph::devices, colour);
}

// Without an acquisition date the cell is empty.
QString acquisitionDay(const Equipment& e) {
    return e.dateAcquisition ? EquipmentFormats::date(*e.dateAcquisition) : QString();
}

// Every format other than pdf is sent as CSV.
EquipmentRepository::ExportKind equipmentExportKind(ExportFormat format) {
    return format == ExportFormat::pdf ? EquipmentRepository::ExportKind::pdf
                                       : EquipmentRepository::ExportKind::csv;
}

}  // namespace

EquipmentListPage::EquipmentListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Equipment>(parent), deps_(std::move(dependencies)) {
    using Feed = PagedFeed<Equipment, EquipmentFilters>;
    // Local copies let the lambdas below hold what they use instead of reaching it through the
    // page. The create action is the one that captures this, because it calls push().
    const std::shared_ptr<EquipmentListController> list = deps_.list;
    const std::shared_ptr<EquipmentNotifier> equipment = deps_.equipment;
    const std::shared_ptr<EquipmentRepository> repository = deps_.repository;
    const std::shared_ptr<const Clock> clock = deps_.clock;
    // This fallback serves the exports. The import template is passed its own deps_.saveTemplate
    // as it is, since EquipmentImport::dependencies applies the same fallback.
    const FileExport::Save save = deps_.save ? deps_.save : FileExport::temporaryFolder();
    const QString exports = permissionOf(EquipmentAbility::exportList).toString();
    // Used twice, for the removal of a selection and for the row actions, so both ask for the same
    // permission.
    const QString removes = permissionOf(EquipmentAbility::remove).toString();

    ListScreenSpec<Equipment> spec;
    spec.objectName = QStringLiteral("equipmentListPage");
    spec.title = l10n().twin(u"Équipements", u"Equipment");
    spec.subtitle = l10n().twin(u"Gestion du parc informatique", u"IT fleet management");
    spec.icon = equipmentIcon;
    spec.navigator = deps_.navigator;
    spec.create = {l10n().twin(u"Nouvel équipement", u"New equipment"),
                   QStringLiteral("createEquipmentButton"),
                   permissionOf(EquipmentAbility::create).toString(), [this] {
                       push(EquipmentPaths::create());
                   }};
    spec.searchHint = l10n().twin(u"Rechercher...", u"Search...");
    ListFilter categories =
        Feed::choice(list, &EquipmentFilters::categorieId, l10n().twin(u"Catégorie", u"Category"),
                     l10n().twin(u"Toutes les catégories", u"All categories"), {});
    // Categories arrive after the page is built, so the options are read from the notifier on each
    // call and the fixed list given above stays empty. The label is what the user reads and the id
    // travels as text: category 4 named "Écrans" gives "Écrans" and "4".
    categories.currentOptions = [equipment] {
        QList<FilterChoice::Option> options;
        for (const EquipmentCategory& category : equipment->state().categories) {
            options.append({category.libelle, QString::number(category.id)});
        }
        return options;
    };
    // The category filter is copied into the list here, so currentOptions has to be set before
    // this line. The conditions are a fixed coded list and need no such callback.
    spec.filters = {categories,
                    Feed::choice(list, &EquipmentFilters::etat, l10n().twin(u"État", u"Status"),
                                 l10n().twin(u"Tous les états", u"All statuses"),
                                 codedOptions(equipmentStatuses))};
    spec.emptyTitle = l10n().twin(u"Aucun équipement trouvé", u"No equipment found");
    spec.emptyText =
        l10n().twin(u"Ajoutez un équipement pour commencer", u"Add an equipment to get started");
    spec.itemLabel = l10n().twin(u"équipement(s)", u"equipment(s)");
    // Counted afresh on each call. Until the figures have loaded, heroCounts gives four zeros.
    spec.stats = [equipment] {
        const EquipmentFormats::HeroCounts counts =
            EquipmentFormats::heroCounts(equipment->state().stats);
        return QList<ListPageHeroStat>{
            HeroStats::count(equipmentIcon, l10n().twin(u"Équipements", u"Equipment"),
                             counts.total),
            HeroStats::active(l10n().twin(u"Opérationnels", u"Operational"), counts.operational),
            HeroStats::count(AppIcon::errorOutline, l10n().twin(u"En panne", u"Out of order"),
                             counts.broken),
            HeroStats::inactive(l10n().twin(u"Hors service", u"Out of service"),
                                counts.outOfService)};
    };
    spec.exportMenu = ListScreenExport::overviewAndCsv(
        l10n().twin(u"Point des équipements", u"Equipment overview"),
        l10n().twin(u"Point des équipements exporté en PDF", u"Equipment overview exported as PDF"),
        {[repository, list](ExportFormat format) {
             // The filters are read when the export runs, not when the page is built, so the file
             // follows the filters in force at that moment. The empty last argument is where the
             // export of a selection passes its ids.
             return repository->exportEquipments(equipmentExportKind(format), list->state().filters,
                                                 {});
         },
         QStringLiteral("equipements"),
         clock,
         {},
         {},
         save},
        exports);
    // Without a file picker the screen gets no import menu at all.
    if (deps_.filePicker) {
        spec.importMenu = ListScreenImport{
            EquipmentImport::dependencies(
                repository, deps_.filePicker, [list] { list->reload(); }, {}, deps_.saveTemplate),
            {l10n().twin(u"Importer", u"Import"), l10n().twin(u"Importer", u"Import"),
             l10n().twin(u"Télécharger le modèle", u"Download template"),
             l10n().twin(u"CSV à remplir", u"CSV to fill in"),
             l10n().twin(u"Importer un fichier", u"Import a file"),
             l10n().twin(u"Création en masse", u"Bulk creation")},
            ShellIcons::icon(ShellGlyph::fileUpload, Qt::white, 18),
            permissionOf(EquipmentAbility::import).toString()};
    }
    // Has to come after exportMenu is set, because the PDF action for a selection is derived from
    // it.
    spec.selection = ListScreenSelection{
        {},
        ListScreenSelection::pdfLike(*spec.exportMenu,
                                     [repository](QList<ListKey> keys) {
                                         // The reverse of the menu's export: the filters are empty
                                         // and the chosen ids alone say what goes into the PDF.
                                         return repository->exportEquipments(
                                             EquipmentRepository::ExportKind::pdf, {},
                                             listKeyIds(keys));
                                     }),
        ListScreenSelection::Removal{
            removes,
            [](int count) {
                // For 3 selected rows the question reads "Delete 3 equipment(s)?".
                return ListScreenRuns::deletionQuestion(
                    l10n().twin(u"Supprimer ", u"Delete ") + QString::number(count) +
                        l10n().twin(u" équipement(s) ?", u" equipment(s)?"),
                    l10n().twin(u"Les équipements sélectionnés seront supprimés.",
                                u"The selected equipment will be deleted."));
            },
            [equipment](ListKey key) {
                // Called with one key, which goes back to the int id that equipmentDeletion takes.
                return equipmentDeletion(equipment, static_cast<int>(key));
            },
            BulkTexts::countedWithQueue(
                l10n().twin(u"%1 équipement(s) supprimé(s)", u"%1 equipment(s) deleted"),
                l10n().twin(u"%1 supprimés, %2 en échec", u"%1 deleted, %2 failed"),
                l10n().twin(u"%1 supprimés", u"%1 deleted"))}};
    spec.notice = noticeThrough(deps_.snackBars, SnackBarKind::success, SnackBarKind::error);
    spec.abilities = abilitiesOf(deps_.auth);

    // The joined feed is what loads the categories and the figures and signals their changes. With
    // the plain paged feed, nothing here would fetch the category options or the header counts.
    spec.feed = EquipmentListFeed::of(list, equipment);
    // The places are built from the equipment's id, through the same path functions for the whole
    // list.
    spec.places = ListScreenPlaces<Equipment>{
        .id = &Equipment::id, .detail = EquipmentPaths::detail, .edit = EquipmentPaths::edit};
    spec.columns = {
        EquipmentColumn::text(l10n().twin(u"N° Inventaire", u"Inventory no."), {0, 104},
                              [](const Equipment& e) { return e.numeroInventaire; })
            .keptWhole(),
        EquipmentColumn::text(l10n().twin(u"Équipement", u"Equipment"), {4, 150},
                              [](const Equipment& e) { return e.nomComplet(); }),
        EquipmentColumn::chip(
            l10n().twin(u"Catégorie", u"Category"), {0, 92, 3},
            [](const Equipment& e) {
                // An equipment without a category gives a chip with empty text.
                return ListChip{e.categorie.value_or(QString()), ToneColours::of(Tone::progress)};
            }),
        EquipmentColumn::chip(
            l10n().twin(u"État", u"Status"), {0, 84},
            [](const Equipment& e) { return codedChip(equipmentStatuses, e.etat); }),
        EquipmentColumn::chip(
            l10n().twin(u"Garantie", u"Warranty"), {0, 124, 1},
            [clock](const Equipment& e) {
                // The warranty is judged against the clock at each call, so a page left open does
                // not keep an old verdict. An equipment for which warrantyChip returns nothing
                // gets a default ListChip. The cards below use the same clock, so both layouts
                // judge by the same time.
                return EquipmentCard::warrantyChip(e, clock->now()).value_or(ListChip{});
            }),
        EquipmentColumn::text(l10n().twin(u"Fournisseur", u"Supplier"), {2, 96, 5},
                              [](const Equipment& e) { return e.fournisseur.value_or(QString()); }),
        ListColumns::person(l10n().twin(u"Agent QELT", u"QELT agent"), {3, 120, 4},
                            &Equipment::agentQeltNom, &Equipment::agentQeltContact),
        EquipmentColumn::text(QStringLiteral("Acquisition"), {0, 88, 2}, acquisitionDay)
            .keptWhole(),
    };
    spec.actionsTitle = QStringLiteral("Actions");
    // Editing has its own permission, while deleting shares the one asked for a selection.
    spec.rowActions = placeActions(permissionOf(EquipmentAbility::edit).toString(), removes);
    spec.card.content = [clock](const Equipment& e) {
        return EquipmentCard::content(e, clock->now());
    };
    spec.card.height = 150;
    // One card a line below the table's width: two would cut the numbers and the dates.
    spec.card.minWidth = 440;
    // Deletes a single row through the same equipmentDeletion as the selection does. The callback
    // dereferences the id, so only an equipment that has one may reach it.
    spec.deletion = ListScreenDeletion<Equipment>{
        deleteQuestion,
        [equipment](const Equipment& e) { return equipmentDeletion(equipment, *e.id); },
        l10n().twin(u"Équipement supprimé", u"Equipment deleted"),
        true,
        {},
        {},
        [](const Failure& failure) {
            // When equipmentDeletionFailure has no wording for the failure, the text returned is
            // empty.
            return equipmentDeletionFailure(failure).value_or(QString());
        }};
    // The spec is moved away here, so everything that fills it must come before this line.
    build(std::move(spec));
    // Photos are optional: without a fetch function the model is left as it stands.
    if (deps_.fetchPhoto) {
        model()->setAvatarFetch(deps_.fetchPhoto);
    }
}

// Names the equipment and its inventory number, which helps tell apart two items with the same
// name: "Equipment Écran A (INV-12) will be deleted."
ConfirmQuestion EquipmentListPage::deleteQuestion(const Equipment& equipment) {
    return ListScreenRuns::deletionQuestion(
        l10n().twin(u"Supprimer cet équipement ?", u"Delete this equipment?"),
        l10n().twin(u"L'équipement ", u"Equipment ") + equipment.nomComplet() +
            QStringLiteral(" (") + equipment.numeroInventaire +
            l10n().twin(u") sera supprimé.", u") will be deleted."));
}
