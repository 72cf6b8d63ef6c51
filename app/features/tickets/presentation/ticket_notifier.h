#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/tickets/domain/ticket_repository.h"
#include "features/tickets/presentation/ticket_filters.h"
#include "features/tickets/presentation/ticket_state.h"
#include "shared/kit/paged_list_controller.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

class SessionSource;

// The server-paged ticket list (eight to a page) with its filters; a late answer for old
// filters or an old page never replaces a newer one.
using TicketList = PagedListController<Ticket, TicketFilters>;

// The ticket screens' shared state and operations. The list lives in its TicketList; a write that
// succeeds patches it in place (a created ticket first, an edited one replaced, a deleted one
// removed) without a reload; a failure leaves it alone and keeps its text in errorMessage. Both
// empty themselves when the signed-in user changes.
class TicketNotifier : public QObject, public StateNotifier<TicketState> {
    Q_OBJECT
  public:
    TicketNotifier(std::shared_ptr<TicketRepository> repository,
                   std::shared_ptr<SessionSource> session = {}, QObject* parent = nullptr);

    const std::shared_ptr<TicketList>& list() const { return list_; }
    const std::shared_ptr<TicketRepository>& repository() const { return repository_; }
    // Moves on when the signed-in user changes: a write answered afterwards leaves the state
    // alone.
    quint64 writeEpoch() const { return epoch_; }

    // The current page with the current filters; empties errorMessage first.
    QCoro::Task<void> loadTickets();
    // Empties selectedTicket first; leaves an earlier errorMessage as it is.
    QCoro::Task<void> loadTicketById(int id);
    // The writes answer their Result (a queued one as FailureCode::offlineQueued, a refusal with
    // the server's field messages); a stored one patches the list and the ticket shown.
    QCoro::Task<Result<Ticket>> createTicket(QJsonObject body);
    QCoro::Task<Result<Ticket>> updateTicket(int id, QJsonObject body);
    QCoro::Task<Result<void>> deleteTicket(int id);
    QCoro::Task<Result<Ticket>> assignTicket(int id, int technicienId);
    QCoro::Task<Result<Ticket>> resolveTicket(int id, QString solution,
                                              std::optional<int> satisfaction);
    QCoro::Task<Result<QString>> generateReceipt(int id);
    QCoro::Task<Result<QByteArray>> downloadReceipt(int id);

  private:
    void failed(const Failure& failure);
    void replaced(const Ticket& ticket);
    void onSessionChanged(std::optional<int> userId);

    std::shared_ptr<TicketRepository> repository_;
    std::shared_ptr<TicketList> list_;
    std::shared_ptr<SessionSource> session_;
    std::optional<int> userId_;
    quint64 epoch_ = 0;  // bumped at a change of user: older answers leave the state alone
};
