/*
 * Describes the maintenance list to the generic list screen: the constructor fills one
 * specification and hands it to build, which ends the setup. Jobs, paging and filters come through
 * MaintenanceListFeed, while single and bulk deletions both go through the job notifier. Rights
 * are named in the specification next to the actions that need them. The closures capture the
 * notifiers as shared pointers, apart from those that must reach the page itself to open a route
 * or a card's menu.
 */
#include "features/maintenances/presentation/maintenance_list_page.h"

#include "core/errors/failure_message.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/maintenances/domain/maintenance_abilities.h"
#include "features/maintenances/maintenance_paths.h"
#include "features/maintenances/presentation/maintenance_badges.h"
#include "features/maintenances/presentation/maintenance_card.h"
#include "features/maintenances/presentation/maintenance_filter_notifier.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "features/maintenances/presentation/maintenance_list_feed.h"
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/list_columns.h"
#include "shared/shell/shell_icons.h"

#include <QMenu>

namespace {

using MaintenanceColumn = TableColumn<Maintenance>;

// One deletion, holding the notifier until it ends: stored, queued for later, or refused.
QCoro::Task<Result<void>> maintenanceDeletion(std::shared_ptr<MaintenanceNotifier> notifier,
                                              int id) {
    Result<void> deleted = co_await notifier->deleteMaintenance(id);
    co_return deleted;
}

// The bulk deletion's report; the deletions queued for later are told apart from those done.
BulkTexts maintenanceBulkTexts() {
    // The placeholders stay unfilled here because the counts are known once the run ends. In the
    // mixed text %1 is the number deleted and %2 the number failed, so 3 and 1 read as "3 deleted,
    // 1 failed"; a translation must keep that numbering.
    return BulkTexts::countedThenQueued(
        l10n().twin(u"%1 maintenance(s) supprimée(s)", u"%1 maintenance(s) deleted"),
        l10n().twin(u"%1 supprimées, %2 en échec", u"%1 deleted, %2 failed"),
        l10n().twin(u"%1 suppression(s) mise(s) en file d'attente — elles seront faites au "
                    u"retour en ligne.",
                    u"%1 deletion(s) queued — they will be made when back online."));
}

}  // namespace

MaintenanceListPage::MaintenanceListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Maintenance>(parent), deps_(std::move(dependencies)) {
    // Local copies let the closures below capture the notifiers themselves instead of the page.
    const std::shared_ptr<MaintenanceNotifier> jobs = deps_.maintenances;
    const std::shared_ptr<MaintenanceFilterNotifier> filters = deps_.filters;
    const FileExport::Save save =
        deps_.exportSave ? deps_.exportSave : FileExport::temporaryFolder();
    // The same right covers the row's deletion and the bulk one; openCardMenu asks for it again,
    // so a change of right has to be made in both places.
    const QString removes = permissionOf(MaintenanceAbility::remove).toString();
    const QString pdfDone = l10n().twin(u"Point des maintenances exporté en PDF",
                                        u"Maintenance overview exported as PDF");

    ListScreenSpec<Maintenance> spec;
    spec.navigator = deps_.navigator;
    spec.objectName = QStringLiteral("maintenanceListPage");
    spec.title = QStringLiteral("Maintenances");
    spec.subtitle = l10n().twin(u"Gestion des réparations et interventions techniques",
                                u"Repair and technical intervention management");
    spec.icon = [](const QColor& colour) {
        return ShellIcons::icon(ShellGlyph::build, colour);
    };
    spec.create = {l10n().twin(u"Nouvelle maintenance", u"New maintenance"),
                   QStringLiteral("newMaintenanceButton"),
                   permissionOf(MaintenanceAbility::create).toString(), [this] {
                       push(MaintenancePaths::create());
                   }};
    spec.feed = MaintenanceListFeed::of(jobs, filters);
    spec.searchHint = l10n().twin(u"Rechercher...", u"Search...");
    // The order matters: statusChoice() and priorityChoice() find their drop-downs by position, 0
    // and 1. A new filter goes at the end, or those two accessors must change with it.
    spec.filters = {
        MaintenanceListFeed::filter(
            jobs, filters, &MaintenanceFilterState::statut, &MaintenanceFilterNotifier::setStatut,
            l10n().twin(u"Statut", u"Status"), l10n().twin(u"Tous les statuts", u"All statuses"),
            codedOptions(maintenanceStatuses)),
        MaintenanceListFeed::filter(jobs, filters, &MaintenanceFilterState::priorite,
                                    &MaintenanceFilterNotifier::setPriorite,
                                    l10n().twin(u"Priorité", u"Priority"),
                                    l10n().twin(u"Toutes les priorités", u"All priorities"),
                                    codedOptions(maintenancePriorities)),
    };
    spec.emptyTitle = l10n().twin(u"Aucune maintenance trouvée", u"No maintenance found");
    spec.emptyText = l10n().twin(u"Créez une nouvelle maintenance pour commencer",
                                 u"Create a new maintenance to get started");
    spec.itemLabel = QStringLiteral("maintenance(s)");
    // Jobs read from the local cache while the server cannot answer say so.
    spec.footnote = [jobs] {
        // Evaluated against the current state on each call, so the note goes away once a load
        // answered by the server replaces the cached jobs.
        return jobs->state().fromCache ? MaintenanceL10n::cacheNotice(l10n()) : QString();
    };
    // Exporting and selecting need no right.
    spec.exportMenu = ListScreenExport::overviewAndCsv(
        l10n().twin(u"Point des maintenances", u"Maintenance overview"), pdfDone,
        {MaintenanceListFeed::exportOf(deps_.exportDownload, filters, {}),
         QStringLiteral("maintenances"),
         deps_.clock,
         {},
         {},
         save},
        {});
    // The selection's PDF is derived from the export menu, so the menu must be set before it is
    // dereferenced here. The menu's own export was given no ids and follows the filters.
    const ListScreenSelection::Pdf pdf = ListScreenSelection::pdfLike(
        *spec.exportMenu, [download = deps_.exportDownload, filters](QList<ListKey> keys) {
            // The selected keys become ids and the resulting download is started at once, as PDF.
            // Since the ids are not empty, exportOf leaves the filters out, and rows selected on
            // other pages or under earlier filters are included.
            return MaintenanceListFeed::exportOf(download, filters,
                                                 listKeyIds(keys))(ExportFormat::pdf);
        });
    // The bulk run deletes key by key through the same coroutine as a single deletion, so each job
    // is reported and taken off the list separately. The keys are the jobs' ids, hence the cast
    // back to int.
    ListScreenSelection::Removal removal{
        removes, deleteManyQuestion,
        [jobs](ListKey key) { return maintenanceDeletion(jobs, static_cast<int>(key)); },
        maintenanceBulkTexts()};
    // These options have to be set before the removal is copied into the selection below; later
    // changes to the local variable would not reach the screen.
    removal.withProgress = false;
    removal.clearsAfterRun = true;
    spec.selection = ListScreenSelection{{}, pdf, removal, /*inCards=*/false};
    spec.notice = noticeThrough(deps_.snackBars, SnackBarKind::success, SnackBarKind::error);
    spec.abilities = abilitiesOf(deps_.session);

    // The id member gives each row its key, and the two path functions make the routes of the
    // detail and edit actions from it.
    spec.places = ListScreenPlaces<Maintenance>{
        .id = &Maintenance::id, .detail = MaintenancePaths::detail, .edit = MaintenancePaths::edit};
    spec.columns = {
        MaintenanceColumn::text(
            l10n().twin(u"N° REÇU", u"RECEIPT NO."), {0, 100},
            [](const Maintenance& m) { return m.numeroRecu.value_or(QString()); })
            .keptWhole(),
        MaintenanceColumn::text(l10n().twin(u"ÉQUIPEMENT", u"EQUIPMENT"), {3, 130},
                                [](const Maintenance& m) { return m.equipementLabel(); })
            .withPlaceholder(l10n().twin(u"N/R", u"N/A")),
        MaintenanceColumn::text(l10n().twin(u"DÉPOSANT", u"DEPOSITOR"), {2, 110, 2},
                                [](const Maintenance& m) { return m.deposantNom; }),
        MaintenanceColumn::chip(
            l10n().twin(u"STATUT", u"STATUS"), {0, 120},
            [](const Maintenance& m) { return codedChip(maintenanceStatuses, m.statut); }),
        MaintenanceColumn::chip(l10n().twin(u"PRIORITÉ", u"PRIORITY"), {0, 96, 1},
                                [](const Maintenance& m) {
                                    // Built by hand rather than with codedChip because the text
                                    // comes from MaintenanceBadges; the colour still follows the
                                    // tone in the priorities' table, so a new priority needs its
                                    // tone there.
                                    return ListChip{
                                        MaintenanceBadges::priorityText(l10n(), m.priorite),
                                        ToneColours::of(maintenancePriorities.tone(m.priorite))};
                                }),
        MaintenanceColumn::text(l10n().twin(u"TECHNICIEN", u"TECHNICIAN"), {2, 110, 3},
                                [](const Maintenance& m) { return m.technicienFullName(); }),
        ListColumns::person(l10n().twin(u"AGENT QELT", u"QELT AGENT"), {2, 110, 4},
                            &Maintenance::agentQeltNom, &Maintenance::agentQeltContact),
        MaintenanceColumn::text(QStringLiteral("DATE"), {0, 92}, MaintenanceCard::receptionDay)
            .keptWhole(),
    };
    // The table's actions; a card has its menu (the detail, and the deletion to those who may).
    spec.rowActions = placeActions(permissionOf(MaintenanceAbility::edit).toString(), removes,
                                   /*removeInCards=*/false);
    // On a card this menu takes the place of the row's delete action, which was left out of the
    // cards just above. It captures the page because the menu is built by one of its methods.
    spec.rowActions.append(ListScreenActions::cardMenu<Maintenance>(
        {AppIcons::icon(AppIcon::info, Qt::black), l10n().twin(u"Plus d'actions", u"More actions"),
         &ColorScheme::primary},
        [this](const Maintenance& m) { return openCardMenu(m); }));
    // The localizations are looked up at each paint, unlike the titles and column headings, which
    // are fixed when the page is constructed.
    spec.card.paint = [](QPainter& painter, const QStyleOptionViewItem& option,
                         const Maintenance& m) {
        MaintenanceCard::paint(painter, option, l10n(), m);
    };
    // One rectangle for the one action a card has. It must cover the place where the card paints
    // its menu button, or clicks would miss it.
    spec.card.actionRects = [](const QRect& box, const Maintenance&) {
        return QList<QRect>{MaintenanceCard::menuButtonRect(box)};
    };
    spec.card.height = MaintenanceCard::kHeight;
    spec.card.minWidth = MaintenanceCard::kMinWidth;
    // A single deletion reads the id without a test, so it needs a stored job, one that has an id.
    ListScreenDeletion<Maintenance> deletion{
        deleteQuestion, [jobs](const Maintenance& m) { return maintenanceDeletion(jobs, *m.id); },
        l10n().twin(u"Maintenance supprimée", u"Maintenance deleted")};
    // The refusal's reason is appended to the fixed text, so the user sees both that the deletion
    // failed and why.
    deletion.refusedText = [](const Failure& failure) {
        return l10n().twin(u"Échec de la suppression : ", u"Delete failed: ") +
               failureMessage(l10n(), failure);
    };
    deletion.queuedText = MaintenanceL10n::deletionQueued(l10n());
    spec.deletion = deletion;
    // The specification is moved away here, so everything above must already be in place; a field
    // set afterwards would have no effect.
    build(std::move(spec));
}

QMenu* MaintenanceListPage::openCardMenu(const Maintenance& job) {
    // cardMenu receives the job and the right, and calls the lambda with the actions to open and
    // to remove. The lambda just turns them into a menu with the maintenance wording, and has no
    // rule of its own.
    return cardMenu(job, permissionOf(MaintenanceAbility::remove).toString(),
                    [](std::function<void()> open, std::function<void()> remove, QWidget* parent) {
                        return MaintenanceCard::menu(l10n(), std::move(open), std::move(remove),
                                                     parent);
                    });
}

ConfirmQuestion MaintenanceListPage::deleteQuestion(const Maintenance& job) {
    // A missing and an empty receipt number are treated alike, so the sentence never has a gap:
    // without a number it reads "Maintenance N/A will be deleted."
    const QString receipt = job.numeroRecu && !job.numeroRecu->isEmpty()
                                ? *job.numeroRecu
                                : l10n().twin(u"N/R", u"N/A");
    return ListScreenRuns::deletionQuestion(
        l10n().twin(u"Supprimer cette maintenance ?", u"Delete this maintenance?"),
        l10n()
            .twin(u"La maintenance %1 sera supprimée.", u"Maintenance %1 will be deleted.")
            .arg(receipt));
}

// Only the title carries the count: for 3 jobs it asks "Delete 3 maintenance(s)?". The number is
// put in after the language is chosen, so both texts need the %1.
ConfirmQuestion MaintenanceListPage::deleteManyQuestion(int count) {
    return ListScreenRuns::deletionQuestion(
        l10n().twin(u"Supprimer %1 maintenance(s) ?", u"Delete %1 maintenance(s)?").arg(count),
        l10n().twin(u"Les maintenances sélectionnées seront supprimées.",
                    u"The selected maintenances will be deleted."));
}
