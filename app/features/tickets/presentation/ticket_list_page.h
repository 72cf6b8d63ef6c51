#pragma once

#include "features/tickets/domain/ticket.h"
#include "features/tickets/presentation/ticket_notifier.h"
#include "shared/components/list_screen.h"
#include "shared/kit/file_export.h"

#include <memory>

class Clock;
class Navigator;
class QMenu;
class SessionSource;
class SnackBarPresenter;
class TicketNotifier;

// The help-desk tickets, eight to a page: search, status, priority and category filters (the
// category on wide windows) with the status chips, a table on wide windows (ticks for a bulk
// deletion or a PDF of the selection) and painted cards otherwise, single deletion, exports of
// the filtered list as PDF or CSV, and the ways to the form and the detail. What a user may do
// follows the rights of the signed-in session.
class TicketListPage : public ListScreen<Ticket> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<TicketNotifier> tickets;
        std::shared_ptr<SessionSource> session;
        std::shared_ptr<const Clock> clock;            // today's date names exported files
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
        FileExport::Save save;  // none: the private temporary folder
    };

    explicit TicketListPage(Dependencies dependencies, QWidget* parent = nullptr);

    // ceiling(total / 8); no page at all for no ticket.
    static int pageCount(int total);

    FilterChoice* statusChoice() const { return filterChoice(0); }
    FilterChoice* priorityChoice() const { return filterChoice(1); }
    FilterChoice* categoryChoice() const { return filterChoice(2); }
    // The menu of a ticket's card (not yet shown): the detail, and the deletion with the right.
    QMenu* openCardMenu(const Ticket& ticket);

  private:
    Dependencies deps_;
};
