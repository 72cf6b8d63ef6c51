/*
 * Describes the ticket list to the generic ListScreen and supplies what is particular to tickets.
 * The constructor gathers filters, exports, selection, columns, row actions, card painting and
 * deletion in one ListScreenSpec and hands it to build() at the end. Data comes in through
 * TicketListFeed, while single and bulk deletions both go through ticketDeletion() to the
 * notifier. The callbacks in the spec capture either the page, for navigation and menus, or the
 * shared notifier, for server work.
 */
#include "features/tickets/presentation/ticket_list_page.h"

#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/tickets/domain/ticket_abilities.h"
#include "features/tickets/presentation/ticket_badges.h"
#include "features/tickets/presentation/ticket_card.h"
#include "features/tickets/presentation/ticket_glyphs.h"
#include "features/tickets/presentation/ticket_list_feed.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "features/tickets/ticket_paths.h"
#include "shared/components/coded_value_views.h"
#include "shared/shell/shell_icons.h"

namespace {

using Column = TableColumn<Ticket>;
using Feed = PagedFeed<Ticket, TicketFilters>;

// One deletion, holding the notifier until it ends: stored, queued or refused.
QCoro::Task<Result<void>> ticketDeletion(std::shared_ptr<TicketNotifier> tickets, int id) {
    // The notifier is a by-value parameter and so lives in the coroutine frame across this await.
    // Returning the notifier's task directly would release that hold at once.
    Result<void> done = co_await tickets->deleteTicket(id);
    co_return done;
}

ConfirmQuestion ticketQuestion(const Ticket& t) {
    // For ticket 12 with the subject "WiFi" the French text reads "Le ticket #12 — WiFi sera
    // supprimé."; the spaces around the subject belong to the fragments on either side.
    return {l10n().twin(u"Supprimer ce ticket ?", u"Delete this ticket?"),
            l10n().twin(u"Le ticket #", u"Ticket #") + QString::number(t.id.value_or(0)) +
                QStringLiteral(" — ") + t.sujet +
                l10n().twin(u" sera supprimé.", u" will be deleted."),
            l10n().twin(u"Supprimer", u"Delete")};
}

}  // namespace

int TicketListPage::pageCount(int total) {
    // Rounds up so that a partly filled last page counts: with a page size of 20, 40 tickets give
    // (40 + 19) / 20 = 2 pages and 41 give 60 / 20 = 3. A total of zero or less gives no page.
    return total <= 0 ? 0 : (total + TicketRepository::kPageSize - 1) / TicketRepository::kPageSize;
}

TicketListPage::TicketListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Ticket>(parent), deps_(std::move(dependencies)) {
    // Local copies that the callbacks below capture by value, so they reach the notifier without
    // going through the page.
    const std::shared_ptr<TicketNotifier> tickets = deps_.tickets;
    const std::shared_ptr<TicketList> list = tickets->list();
    // A save function from the dependencies wins; otherwise files go to the temporary folder. The
    // overview export and the export of a selection share this choice.
    const FileExport::Save save = deps_.save ? deps_.save : FileExport::temporaryFolder();
    const QString pdfDone =
        l10n().twin(u"Point des tickets exporté en PDF", u"Ticket overview exported as PDF");
    // One permission string for the bulk removal and the row's delete action, so both ask for the
    // same right; openCardMenu() derives its own from the same ability.
    const QString removes = permissionOf(TicketAbility::remove).toString();
    // The member pointer names the TicketFilters entry this choice works on. The filter is kept in
    // a variable because the chips below reuse it.
    const ListFilter statuses = Feed::choice(
        list, &TicketFilters::statut, l10n().twin(u"Statut", u"Status"),
        l10n().twin(u"Tous les statuts", u"All statuses"), codedOptions(ticketStatuses));
    ListFilter categories = Feed::choice(
        list, &TicketFilters::categorie, l10n().twin(u"Catégorie", u"Category"),
        l10n().twin(u"Toutes les catégories", u"All categories"), codedOptions(ticketCategories));
    categories.wideOnly = true;

    ListScreenSpec<Ticket> spec;
    spec.objectName = QStringLiteral("ticketListPage");
    spec.title = l10n().twin(u"Tickets d'assistance", u"Support tickets");
    spec.subtitle = l10n().twin(u"Guichet unique digital — Suivi des incidents et demandes",
                                u"Digital single window — Incident and request tracking");
    spec.icon = [](const QColor& colour) {
        return ShellIcons::icon(ShellGlyph::ticket, colour);
    };
    spec.navigator = deps_.navigator;
    spec.create = ListScreenCreate{.text = l10n().twin(u"Nouveau ticket", u"New ticket"),
                                   .objectName = QStringLiteral("newTicketButton"),
                                   .permission = permissionOf(TicketAbility::create).toString(),
                                   .run = [this] {
                                       push(TicketPaths::create());
                                   }};
    spec.searchHint = l10n().twin(u"Rechercher...", u"Search...");
    spec.filters = {
        statuses,
        Feed::choice(list, &TicketFilters::priorite, l10n().twin(u"Priorité", u"Priority"),
                     l10n().twin(u"Toutes les priorités", u"All priorities"),
                     codedOptions(ticketPriorities)),
        categories};
    // A copy, so the shorter "all" text does not change the filter already placed in spec.filters.
    // Chips and filter still work on the same status entry of the list.
    ListFilter chips = statuses;
    chips.allText = l10n().twin(u"Tous", u"All");
    spec.chips = ListScreenChips{.filter = chips};
    spec.emptyTitle = l10n().twin(u"Aucun ticket trouvé", u"No ticket found");
    spec.emptyText = l10n().twin(u"Créez un nouveau ticket pour commencer",
                                 u"Create a new ticket to get started");
    spec.itemLabel = QStringLiteral("ticket(s)");
    // No ids are passed to exportOf(), so these exports cover what the current filters find rather
    // than a selection.
    spec.exportMenu = ListScreenExport::overviewAndCsv(
        l10n().twin(u"Point des tickets", u"Ticket overview"), pdfDone,
        {.download = TicketListFeed::exportOf(tickets),
         .fileBase = QStringLiteral("tickets"),
         .clock = deps_.clock,
         .save = save},
        {});
    // Actions on the selected tickets: a PDF of just those, and their removal one key at a time
    // through ticketDeletion().
    spec.selection = ListScreenSelection{
        .pdf = ListScreenSelection::Pdf{.download =
                                            [tickets](QList<ListKey> keys) {
                                                // exportOf() builds a download for these ids, and it
                                                // is called at once with the PDF format. The keys
                                                // must not be empty here, since exportOf() takes an
                                                // empty id list as a request for the filtered list.
                                                return TicketListFeed::exportOf(
                                                    tickets, listKeyIds(keys))(ExportFormat::pdf);
                                            },
                                        .fileBase = QStringLiteral("tickets_selection"),
                                        .texts = FileExport::listTexts(pdfDone),
                                        .clock = deps_.clock,
                                        .save = save},
        .removal = ListScreenSelection::Removal{
            .permission = removes,
            .question =
                [](int count) {
                    // The count replaces %1 after the language is chosen: 3 gives "Supprimer 3
                    // ticket(s) ?". The text speaks of a number because the selection may hold
                    // many subjects, unlike ticketQuestion(), which names the one ticket.
                    return ConfirmQuestion{
                        l10n()
                            .twin(u"Supprimer %1 ticket(s) ?", u"Delete %1 ticket(s)?")
                            .arg(count),
                        l10n().twin(u"Les tickets sélectionnés seront supprimés.",
                                    u"The selected tickets will be deleted."),
                        l10n().twin(u"Supprimer", u"Delete")};
                },
            .remove =
                [tickets](ListKey key) { return ticketDeletion(tickets, static_cast<int>(key)); },
            .texts = BulkTexts::countedWithQueue(
                l10n().twin(u"%1 ticket(s) supprimé(s)", u"%1 ticket(s) deleted"),
                l10n().twin(u"%1 supprimés, %2 en échec", u"%1 deleted, %2 failed"),
                l10n().twin(u"%1 supprimés", u"%1 deleted"))},
        .inCards = false};
    // Without a presenter the notice stays unset. With one, the notice is given a bare pointer,
    // and the shared pointer in deps_ is what keeps the presenter alive for the page.
    if (deps_.snackBars) {
        spec.notice =
            noticeThrough(deps_.snackBars.get(), SnackBarKind::success, SnackBarKind::error);
    }
    spec.abilities = abilitiesOf(deps_.session);

    spec.feed = TicketListFeed::of(tickets);
    // Tells the generic screen how to identify a ticket and which paths lead to its detail and
    // edit pages.
    spec.places = ListScreenPlaces<Ticket>{
        .id = &Ticket::id, .detail = TicketPaths::detail, .edit = TicketPaths::edit};
    // Columns from left to right. The coded ones pair a domain table and a Ticket member with the
    // TicketBadges function for that value; the others take plain text from a lambda.
    spec.columns = {
        Column::text(l10n().twin(u"N°", u"No."), {0, 56},
                     [](const Ticket& t) {
                         // A ticket without an id shows "#..." in place of a number.
                         return QLatin1Char('#') +
                                (t.id ? QString::number(*t.id) : QStringLiteral("..."));
                     })
            .keptWhole(),
        Column::text(l10n().twin(u"Sujet", u"Subject"), {4, 150},
                     [](const Ticket& t) { return t.sujet; }),
        codedColumn<Ticket>(l10n().twin(u"Catégorie", u"Category"), ticketCategories,
                            &Ticket::categorie, TicketBadges::category, 2),
        codedColumn<Ticket>(l10n().twin(u"Statut", u"Status"), ticketStatuses, &Ticket::statut,
                            TicketBadges::status),
        codedColumn<Ticket>(l10n().twin(u"Priorité", u"Priority"), ticketPriorities,
                            &Ticket::priorite, TicketBadges::priority, 1),
        Column::text(l10n().twin(u"Technicien", u"Technician"), {3, 96, 3},
                     [](const Ticket& t) { return t.technicienFullName(); }),
        Column::twoLine(l10n().twin(u"Agent QELT", u"QELT agent"), {3, 96, 4},
                        [](const Ticket& t) {
                            // A missing name or contact becomes an empty line, so a ticket with no
                            // agent leaves the cell blank.
                            return ListTwoLine{t.agentQeltNom.value_or(QString()),
                                               t.agentQeltContact.value_or(QString()),
                                               std::nullopt};
                        }),
        Column::text(QStringLiteral("Date"), {0, 88},
                     [](const Ticket& t) {
                         // Converted to local time before the day is taken: 23:30 UTC on 31
                         // January reads 01/02 of that year for a user at UTC+1. No creation date
                         // gives an empty cell.
                         return t.dateCreation ? t.dateCreation->toLocalTime().toString(
                                                     QStringLiteral("dd/MM/yyyy"))
                                               : QString();
                     })
            .keptWhole(),
    };
    spec.actionsTitle = QStringLiteral("Actions");
    namespace Actions = ListScreenActions;
    // View, edit and delete are buttons of the table alone; a card has the single menu action
    // instead, filled by openCardMenu(). Edit and delete carry a permission, view does not.
    spec.rowActions = {
        Actions::tableOnly(Actions::view<Ticket>([this](const Ticket& t) { openItem(t); })),
        Actions::tableOnly(Actions::edit<Ticket>([this](const Ticket& t) { openItem(t, true); },
                                                 permissionOf(TicketAbility::edit).toString())),
        Actions::tableOnly(
            Actions::remove<Ticket>([this](const Ticket& t) { removeItem(t); }, removes)),
        Actions::cardMenu<Ticket>(
            {TicketGlyphs::icon(TicketGlyph::moreVert),
             l10n().twin(u"Plus d'actions", u"More actions"), &ColorScheme::onSurfaceVariant},
            [this](const Ticket& t) { return openCardMenu(t); }),
    };
    spec.card.paint = [](QPainter& painter, const QStyleOptionViewItem& option, const Ticket& t) {
        TicketCard::paint(painter, option, t);
    };
    // One rectangle, matching the one action that cards keep. It comes from TicketCard, which also
    // paints the card, so a change to the button's position has to be made there.
    spec.card.actionRects = [](const QRect& box, const Ticket&) {
        return QList<QRect>{TicketCard::menuButtonRect(box)};
    };
    // Sizes come from the class that paints the card, keeping the row height and the drawing in
    // agreement.
    spec.card.height = TicketCard::kHeight;
    spec.card.minWidth = TicketCard::kMinWidth;
    // Deletion of one ticket, with a question that names it. It shares ticketDeletion() with the
    // bulk removal, so the two differ in their questions and messages but not in how the notifier
    // is called.
    spec.deletion = ListScreenDeletion<Ticket>{
        .question = ticketQuestion,
        .remove = [tickets](const Ticket& t) { return ticketDeletion(tickets, *t.id); },
        .done = l10n().twin(u"Ticket supprimé", u"Ticket deleted"),
        .withProgress = true,
        .refusedText = ListScreenRuns::deletionRefused};
    // Comes last because it moves the spec away; a setting added to spec after this line would not
    // reach the screen.
    build(std::move(spec));
}

QMenu* TicketListPage::openCardMenu(const Ticket& ticket) {
    // The base class supplies the open and remove callbacks and the parent widget, and the lambda
    // only passes them on to TicketCard, which builds the menu. Both callbacks are moved, as this
    // is their last use here.
    return cardMenu(ticket, permissionOf(TicketAbility::remove).toString(),
                    [](std::function<void()> open, std::function<void()> remove, QWidget* parent) {
                        return TicketCard::menu(l10n(), std::move(open), std::move(remove), parent);
                    });
}
