/*
 * Keeps the ticket list and the shared ticket state in step with the repository. The loads fetch a
 * page or one ticket and put the outcome into the state, while the writes go through runWrite,
 * whose callbacks patch the list or record the failure's text. Replacing a signed-in user raises
 * epoch_, and a load that resumes under another epoch drops its answer. Code resuming after a
 * co_await here reaches the notifier only through a QPointer, since it may have been destroyed
 * meanwhile.
 */
#include "features/tickets/presentation/ticket_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/tickets/domain/ticket_use_cases.h"
#include "shared/kit/write_run.h"

#include <QPointer>

namespace {

// The closure shares ownership of the repository, so a fetch does not depend on the notifier still
// being there.
TicketList::Fetch fetchOf(std::shared_ptr<TicketRepository> repository) {
    return [repository](TicketFilters f, int page) {
        return GetTickets(repository).call(page, f.statut, f.priorite, f.categorie, f.search);
    };
}

// Tickets without an id share the key -1, so the list cannot tell two of them apart by key.
ListKey keyOf(const Ticket& ticket) {
    return ticket.id ? ListKey(*ticket.id) : ListKey(-1);
}

// Built outside the constructor's lambdas so that the watcher holds no raw `this`.
SessionSource::Listener sessionWatcher(QPointer<TicketNotifier> self,
                                       std::function<void(std::optional<int>)> changed) {
    // `changed` uses the notifier's raw pointer, so it may run only while `self` is still set. A
    // signed-out session is passed on as nullopt.
    return [self, changed](const std::optional<UserSession>& session) {
        if (self) {
            changed(session ? std::optional<int>(session->id) : std::nullopt);
        }
    };
}

}  // namespace

// list_ is built from the member repository_, not from the parameter, which has been moved from by
// then. This relies on repository_ being declared before list_.
TicketNotifier::TicketNotifier(std::shared_ptr<TicketRepository> repository,
                               std::shared_ptr<SessionSource> session, QObject* parent)
    : QObject(parent),
      StateNotifier<TicketState>(TicketState{}),
      repository_(std::move(repository)),
      list_(std::make_shared<TicketList>(fetchOf(repository_), keyOf, TicketRepository::kPageSize)),
      session_(std::move(session)) {
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<TicketNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

// Only leaving a known user empties the data: going from none to 7 just stores the id and keeps
// what is loaded, while 7 to 9, or 7 to none, resets everything. A repeated notice for the same
// user changes nothing.
void TicketNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    if (hadUser) {
        // Raised before the list and state are emptied, so that anything the reset sets off
        // already runs under the new epoch.
        ++epoch_;
        list_->reset();
        setState(TicketState{});
    }
}

void TicketNotifier::failed(const Failure& failure) {
    update([&](TicketState& s) { s.errorMessage = failure.message(); });
}

// The written ticket also becomes the selected one, whichever was selected before.
void TicketNotifier::replaced(const Ticket& ticket) {
    list_->replace(ticket);
    update([&](TicketState& s) { s.selectedTicket = ticket; });
}

QCoro::Task<void> TicketNotifier::loadTickets() {
    QPointer<TicketNotifier> self(this);
    update([](TicketState& s) { s.errorMessage.reset(); });
    // The local copy keeps the list alive across the wait even if the notifier goes away.
    const std::shared_ptr<TicketList> list = list_;
    const quint64 epoch = epoch_;
    co_await list->reload();
    // `self` is tested first because epoch_ can be read only from a living notifier.
    if (!self || epoch != self->epoch_) {
        co_return;
    }
    const std::optional<Failure> error = list->state().error;
    // A list that is loading again has a newer request under way, so the error is not reported.
    if (error && !list->state().isLoading) {
        self->failed(*error);
    }
}

QCoro::Task<void> TicketNotifier::loadTicketById(int id) {
    QPointer<TicketNotifier> self(this);
    update([](TicketState& s) {
        s.isLoading = true;
        s.selectedTicket.reset();
    });
    const quint64 epoch = epoch_;
    Result<Ticket> answer = co_await GetTicketById(repository_).call(id);
    if (!self || epoch != self->epoch_) {
        co_return;
    }
    // Starts from the state as it is after the wait, not from a copy taken before it, so changes
    // made meanwhile survive.
    TicketState next = self->state();
    next.isLoading = false;
    if (answer) {
        next.selectedTicket = *answer;
    } else {
        next.errorMessage = answer.error().message();
    }
    self->setState(std::move(next));
}

QCoro::Task<Result<Ticket>> TicketNotifier::createTicket(QJsonObject body) {
    return runWrite(
        this, CreateTicket(repository_).call(std::move(body)),
        [](TicketNotifier& self, const Ticket& ticket) { self.list_->prepend(ticket); },
        [](TicketNotifier& self, const Failure& failure) { self.failed(failure); });
}

QCoro::Task<Result<Ticket>> TicketNotifier::updateTicket(int id, QJsonObject body) {
    return runWrite(
        this, UpdateTicket(repository_).call(id, std::move(body)),
        [](TicketNotifier& self, const Ticket& ticket) { self.replaced(ticket); },
        [](TicketNotifier& self, const Failure& failure) { self.failed(failure); });
}

QCoro::Task<Result<void>> TicketNotifier::deleteTicket(int id) {
    // The id is a value captured in this plain function, not in a coroutine body.
    return runWrite(
        this, DeleteTicket(repository_).call(id),
        [id](TicketNotifier& self) { self.list_->remove(ListKey(id)); },
        [](TicketNotifier& self, const Failure& failure) { self.failed(failure); });
}

QCoro::Task<Result<Ticket>> TicketNotifier::assignTicket(int id, int technicienId) {
    return runWrite(
        this, AssignTicket(repository_).call(id, technicienId),
        [](TicketNotifier& self, const Ticket& ticket) { self.replaced(ticket); },
        [](TicketNotifier& self, const Failure& failure) { self.failed(failure); });
}

QCoro::Task<Result<Ticket>> TicketNotifier::resolveTicket(int id, QString solution,
                                                          std::optional<int> satisfaction) {
    return runWrite(
        this, ResolveTicket(repository_).call(id, std::move(solution), satisfaction),
        [](TicketNotifier& self, const Ticket& ticket) { self.replaced(ticket); },
        [](TicketNotifier& self, const Failure& failure) { self.failed(failure); });
}

// Changes no list entry, so it does without runWrite: only a failure touches the state, and the
// caller gets the answer even when the notifier is gone.
QCoro::Task<Result<QString>> TicketNotifier::generateReceipt(int id) {
    QPointer<TicketNotifier> self(this);
    Result<QString> answer = co_await GenerateTicketReceipt(repository_).call(id);
    if (self && !answer) {
        self->failed(answer.error());
    }
    co_return answer;
}

QCoro::Task<Result<QByteArray>> TicketNotifier::downloadReceipt(int id) {
    QPointer<TicketNotifier> self(this);
    Result<QByteArray> answer = co_await DownloadTicketReceipt(repository_).call(id);
    if (self && !answer) {
        self->failed(answer.error());
    }
    co_return answer;
}
