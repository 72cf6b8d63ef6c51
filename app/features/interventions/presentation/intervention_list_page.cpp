/*
 * Describes the intervention list screen and hands that description to the generic ListScreen,
 * which runs it. The constructor gathers the pieces several parts share, fills one spec with
 * texts, filters, exports, selection, columns, actions and deletion, then builds from it. Data
 * comes from the notifier through InterventionListFeed, and deletions go back to the notifier,
 * whose list drops the row. Callbacks that open or remove an item go through the page, while those
 * that read, export or delete data hold the notifier.
 */
#include "features/interventions/presentation/intervention_list_page.h"

#include "features/auth/domain/session_source.h"
#include "features/interventions/domain/intervention_abilities.h"
#include "features/interventions/intervention_paths.h"
#include "features/interventions/presentation/intervention_card.h"
#include "features/interventions/presentation/intervention_colours.h"
#include "features/interventions/presentation/intervention_list_feed.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "shared/components/coded_value_views.h"
#include "shared/shell/shell_icons.h"

namespace {

using Column = TableColumn<Intervention>;
using Feed = PagedFeed<Intervention, InterventionFilters>;

constexpr int kCutAt = 50;

// Three stars give a chip reading "★ 3/5", in the colour for that rating.
ListChip satisfactionChip(int stars) {
    return {QStringLiteral("\u2605 %1/5").arg(stars), InterventionColours::ofSatisfaction(stars)};
}

// One deletion, holding the notifier until it ends: stored or refused.
QCoro::Task<Result<void>> deleteOne(std::shared_ptr<InterventionNotifier> notifier, int id) {
    Result<void> deleted = co_await notifier->deleteIntervention(id);
    co_return deleted;
}

}  // namespace

InterventionListPage::InterventionListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Intervention>(parent), deps_(std::move(dependencies)) {
    // The lambdas below capture this local copy, so they share ownership of the notifier and need
    // no access to the page.
    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    const std::shared_ptr<InterventionList> list = notifier->list();
    // Chosen once and given to both the export menu and the selection's PDF, so the two save in
    // the same way.
    const FileExport::Save save =
        deps_.exportSave ? deps_.exportSave : FileExport::temporaryFolder();
    const QString pdfDone = l10n().twin(u"Point des interventions exporté en PDF",
                                        u"Intervention overview exported as PDF");
    // Removing one row and removing a selection are governed by this same permission.
    const QString removes = permissionOf(InterventionAbility::remove).toString();
    const ListFilter statuses = Feed::choice(
        list, &InterventionFilters::statut, l10n().twin(u"Statut", u"Status"),
        l10n().twin(u"Tous les statuts", u"All statuses"), codedOptions(interventionStatuses));

    ListScreenSpec<Intervention> spec;
    spec.objectName = QStringLiteral("interventionListPage");
    spec.title = QStringLiteral("Interventions");
    spec.subtitle =
        l10n().twin(u"Suivi des interventions techniques", u"Technical intervention tracking");
    spec.icon = [](const QColor& colour) {
        return ShellIcons::icon(ShellGlyph::engineering, colour);
    };
    spec.navigator = deps_.navigator;
    spec.create =
        ListScreenCreate{.text = l10n().twin(u"Nouvelle intervention", u"New intervention"),
                         .objectName = QStringLiteral("newInterventionButton"),
                         .permission = permissionOf(InterventionAbility::create).toString(),
                         .run = [this] {
                             push(InterventionPaths::create());
                         }};
    spec.searchHint = l10n().twin(u"Rechercher...", u"Search...");
    // The order matters: statusChoice() and typeChoice() reach these two by position, 0 for the
    // status and 1 for the type. Swapping them, or putting another filter in front, means changing
    // those two methods as well.
    spec.filters = {statuses, Feed::choice(list, &InterventionFilters::type, QStringLiteral("Type"),
                                           l10n().twin(u"Tous les types", u"All types"),
                                           codedOptions(interventionTypes))};
    // The statuses worth a chip: a cancelled one is chosen in the drop-down.
    ListFilter chips = statuses;
    // chips is a copy, so its new text and shorter options leave the drop-down as it was, while
    // both still act on the statut filter.
    chips.allText = l10n().twin(u"Toutes", u"All");
    // Keeps the first three options, so the order of the statuses decides which of them get a
    // chip.
    chips.options = chips.options.mid(0, 3);
    spec.chips = ListScreenChips{.filter = chips, .chosenAgainReloads = true};
    spec.emptyTitle = l10n().twin(u"Aucune intervention trouvée", u"No intervention found");
    spec.emptyText = l10n().twin(u"Planifiez une intervention pour commencer",
                                 u"Schedule an intervention to get started");
    spec.itemLabel = l10n().twin(u"intervention(s)", u"intervention(s)");
    // The state is read at each call, so the header shows the figures held at that moment.
    spec.stats = [notifier] {
        return InterventionListFeed::stats(notifier->state());
    };
    // This download is given no ids, so the file follows the status and search in force in the
    // list when the export runs.
    spec.exportMenu = ListScreenExport::overviewAndCsv(
        l10n().twin(u"Point des interventions", u"Intervention overview"), pdfDone,
        {.download = InterventionListFeed::exportOf(notifier),
         .fileBase = QStringLiteral("interventions"),
         .clock = deps_.clock,
         .save = save},
        {});
    // Each selected key is deleted by its own deleteOne call, so some may succeed while others are
    // refused. That is why there are two texts: a plain count, and a mixed one such as "4 deleted,
    // 1 failed". The key is turned back into the int id it was made from.
    ListScreenSelection::Removal removal{
        .permission = removes,
        .question =
            [](int count) {
                return ConfirmQuestion{
                    l10n()
                        .twin(u"Supprimer %1 intervention(s) ?", u"Delete %1 intervention(s)?")
                        .arg(count),
                    l10n().twin(u"Les interventions sélectionnées seront supprimées.",
                                u"The selected interventions will be deleted."),
                    l10n().twin(u"Supprimer", u"Delete")};
            },
        .remove = [notifier](ListKey key) { return deleteOne(notifier, static_cast<int>(key)); },
        .texts = BulkTexts::counted(
            l10n().twin(u"%1 intervention(s) supprimée(s)", u"%1 intervention(s) deleted"),
            l10n().twin(u"%1 supprimées, %2 en échec", u"%1 deleted, %2 failed")),
        .clearsAfterRun = true};
    spec.selection = ListScreenSelection{
        .pdf = ListScreenSelection::Pdf{.download =
                                            [notifier](QList<ListKey> keys) {
                                                // Makes a download for exactly the selected ids and
                                                // calls it at once with the PDF format, so no format
                                                // is asked for here.
                                                return InterventionListFeed::exportOf(
                                                    notifier, listKeyIds(keys))(ExportFormat::pdf);
                                            },
                                        .fileBase = QStringLiteral("interventions_selection"),
                                        .texts = FileExport::listTexts(pdfDone),
                                        .clock = deps_.clock,
                                        .save = save},
        .removal = removal,
        .inCards = false};
    // Without a presenter the notice stays unset. The raw pointer passed on is kept valid by the
    // shared one in deps_.
    if (deps_.snackBars) {
        spec.notice =
            noticeThrough(deps_.snackBars.get(), SnackBarKind::success, SnackBarKind::error);
    }
    spec.abilities = abilitiesOf(deps_.session);

    spec.feed = InterventionListFeed::of(notifier);
    spec.places = ListScreenPlaces<Intervention>{.id = &Intervention::id,
                                                 .detail = InterventionPaths::detail,
                                                 .edit = InterventionPaths::edit};
    // The satisfaction column takes its width from a sample five-star chip, so a change to the
    // chip's text is followed without touching a number here.
    spec.columns = {
        Column::text(QStringLiteral("DATE"), {0, 92}, InterventionCard::day).keptWhole(),
        codedColumn<Intervention>(QStringLiteral("TYPE"), interventionTypes, &Intervention::type),
        codedColumn<Intervention>(l10n().twin(u"STATUT", u"STATUS"), interventionStatuses,
                                  &Intervention::statut),
        Column::text(QStringLiteral("DESCRIPTION"), {3, 150},
                     [](const Intervention& i) { return i.description; }),
        Column::text(l10n().twin(u"TECHNICIEN", u"TECHNICIAN"), {2, 104, 3},
                     [](const Intervention& i) { return i.technicienComplet(); }),
        Column::text(
            QStringLiteral("STRUCT."), {2, 84, 4},
            [](const Intervention& i) { return i.structureNom.value_or(QString()); }, true),
        Column::text(l10n().twin(u"DURÉE", u"DURATION"), {0, 66, 2},
                     [](const Intervention& i) { return i.dureeFormatted(); })
            .keptWhole(),
        Column::chip(QStringLiteral("SAT."),
                     {0, ListCellDelegate::chipColumnWidth({satisfactionChip(5)}), 1},
                     [](const Intervention& i) {
                         // An intervention without a rating gets an empty chip.
                         return i.satisfaction ? satisfactionChip(*i.satisfaction) : ListChip{};
                     }),
    };
    namespace Actions = ListScreenActions;
    // Viewing and editing are wrapped in tableOnly; removal is not, so it is not confined to the
    // table.
    spec.rowActions = {
        Actions::tableOnly(
            Actions::view<Intervention>([this](const Intervention& i) { openItem(i); })),
        Actions::tableOnly(
            Actions::edit<Intervention>([this](const Intervention& i) { openItem(i, true); },
                                        permissionOf(InterventionAbility::edit).toString())),
        Actions::remove<Intervention>([this](const Intervention& i) { removeItem(i); }, removes),
    };
    // l10n() is called each time a card's content is asked for, whereas the labels set above are
    // taken once, when the page is constructed.
    spec.card.content = [](const Intervention& i) {
        return InterventionCard::content(l10n(), i);
    };
    spec.card.height = 136;
    // A single deletion uses the same deleteOne as the selection, but asks its own question, which
    // quotes the description. The notifier takes the deleted row out of its list, so no reload is
    // requested here.
    spec.deletion = ListScreenDeletion<Intervention>{
        .question = deleteQuestion,
        .remove = [notifier](const Intervention& i) { return deleteOne(notifier, *i.id); },
        .done = l10n().twin(u"Intervention supprimée", u"Intervention deleted"),
        .withProgress = true,
        .refusedText = ListScreenRuns::deletionRefused};
    // Must stay last: the spec is moved away here, and anything set on it afterwards would not
    // reach the screen.
    build(std::move(spec));
}

ConfirmQuestion InterventionListPage::deleteQuestion(const Intervention& intervention) {
    QString description = intervention.description;
    // Exactly 50 characters stay whole; at 51 the first 50 are kept and three dots follow, 53
    // characters in all.
    if (description.size() > kCutAt) {
        description = description.left(kCutAt) + QStringLiteral("...");
    }
    // The description is joined with + and not put in through arg(), so a "%1" typed in it stays
    // plain text.
    return {l10n().twin(u"Supprimer cette intervention ?", u"Delete this intervention?"),
            l10n().twin(u"L'intervention \"", u"Intervention \"") + description +
                l10n().twin(u"\" sera supprimée.", u"\" will be deleted."),
            l10n().twin(u"Supprimer", u"Delete")};
}
