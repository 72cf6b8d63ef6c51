/*
 * Adapts the notifier's paged ticket list to the generic list feed and builds the download
 * functions for exports. Both hold the notifier weakly, so a kept load or download function does
 * not prolong its life.
 */
#include "features/tickets/presentation/ticket_list_feed.h"

#include "features/tickets/domain/ticket_export_query.h"
#include "features/tickets/domain/ticket_repository.h"
#include "features/tickets/presentation/ticket_list_page.h"

namespace TicketListFeed {

ListFeed<Ticket> of(const std::shared_ptr<TicketNotifier>& tickets) {
    ListFeed<Ticket> feed = PagedFeed<Ticket, TicketFilters>::of(
        tickets->list(), &TicketFilters::search, &TicketFilters::isActive);
    // Wraps the status function already in the feed, captured before it is replaced, and
    // recomputes only the page count.
    feed.status = [status = feed.status] {
        ListFeedStatus shown = status();
        shown.pages = TicketListPage::pageCount(shown.total);
        return shown;
    };
    feed.load = [weak = std::weak_ptr<TicketNotifier>(tickets)] {
        if (const auto held = weak.lock()) {
            held->loadTickets();
        }
    };
    return feed;
}

FileExport::Download exportOf(std::weak_ptr<TicketNotifier> tickets, QList<int> ids) {
    return [tickets, ids](ExportFormat format) -> QCoro::Task<Result<QByteArray>> {
        const auto held = tickets.lock();
        if (!held) {
            // The outer lambda is no coroutine, so this small one supplies a finished failure as a
            // task.
            return []() -> QCoro::Task<Result<QByteArray>> {
                co_return fail(ServerFailure());
            }();
        }
        TicketExportQuery query{.format = ExportFormats::code(format), .ids = ids};
        if (ids.isEmpty()) {
            // Filters are read when the download runs, so the export follows those set at that
            // moment.
            const TicketFilters f = held->list()->state().filters;
            query = {ExportFormats::code(format), f.statut, f.priorite, f.categorie, f.search, {}};
        }
        return held->repository()->exportTickets(std::move(query));
    };
}

}  // namespace TicketListFeed
