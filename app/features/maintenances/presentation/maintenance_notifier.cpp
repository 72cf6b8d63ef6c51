/*
 * Holds the list, the selected job, the loading flag and the last error, and publishes each change
 * as a new state. Loads take a ticket before they wait and drop their answer if a newer load or
 * another account has taken over meanwhile. Writes go through runWrite, whose callbacks patch the
 * held list instead of loading it again. A change of account makes pending loads stale and clears
 * both filters and state.
 */
#include "features/maintenances/presentation/maintenance_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/maintenances/domain/get_maintenances.h"
#include "features/maintenances/domain/maintenance_use_cases.h"
#include "features/maintenances/presentation/maintenance_filter_notifier.h"
#include "shared/kit/write_run.h"

#include <QPointer>

#include <functional>

namespace {

// Works on its own copy, leaving the published state alone until setState. If the job is not on
// the loaded page the list comes back unchanged.
QList<Maintenance> replaced(QList<Maintenance> jobs, int id, const Maintenance& job) {
    for (Maintenance& m : jobs) {
        if (m.id == id) {
            m = job;
        }
    }
    return jobs;
}

// Built outside coroutines (GCC 12 and lambdas with captures in coroutine bodies).
SessionSource::Listener maintenanceSessionWatcher(
    QPointer<MaintenanceNotifier> notifier, std::function<void(std::optional<int>)> onChange) {
    // The session may outlive the notifier, and `onChange` holds a bare pointer to it, so the
    // guard has to be tested before the call. A signed-out session is passed on as no id.
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

QList<Maintenance> without(QList<Maintenance> jobs, int id) {
    jobs.removeIf([id](const Maintenance& m) { return m.id == id; });
    return jobs;
}

}  // namespace

MaintenanceNotifier::MaintenanceNotifier(Dependencies dependencies, QObject* parent)
    : QObject(parent), StateNotifier(MaintenanceState{}), deps_(std::move(dependencies)) {
    if (deps_.session) {
        deps_.session->watchSession(
            this,
            maintenanceSessionWatcher(QPointer<MaintenanceNotifier>(this),
                                      [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

void MaintenanceNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;  // a renewed token or an edited name: the same user's jobs
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    // Signing in with nobody before only records the user. From none to 5 nothing is cleared; from
    // 5 to none, or from 5 straight to 7, everything is; from none to 7 afterwards there is
    // nothing left to clear.
    if (!hadUser) {
        return;
    }
    // The next account must not see the previous one's jobs or filters, nor answers asked for it.
    ++listTicket_;
    ++detailTicket_;
    // The receipt calls have no ticket of their own; this counter is how they notice that the
    // account changed while they waited.
    ++sessionGeneration_;
    if (deps_.filters) {
        deps_.filters->resetFilters();
    }
    setState(MaintenanceState{});
}

// Only the error is named in the copy, so a failed write leaves the loaded jobs on display.
void MaintenanceNotifier::failWith(const Failure& failure) {
    setState(state().copyWith({.error = failure}));
}

QCoro::Task<void> MaintenanceNotifier::loadMaintenances() {
    QPointer<MaintenanceNotifier> self(this);
    const MaintenanceFilterState filters =
        deps_.filters ? deps_.filters->state() : MaintenanceFilterState{};
    // The latest ticket wins: if load 1 is still waiting when load 2 starts, the answer to 1 finds
    // the counter at 2 and is dropped, even if it arrives last. Without this a slow answer could
    // replace the result of newer filters.
    const quint64 ticket = ++listTicket_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));
    // The local shared pointer keeps the use case alive through the wait, even if the notifier is
    // destroyed meanwhile. After the wait, members are reached through `self` once it has been
    // tested.
    const std::shared_ptr<GetMaintenances> get = deps_.getMaintenances;
    Result<PaginatedMaintenances> answer =
        co_await get->call(filters.page, filters.statut, filters.priorite, filters.search);
    if (!self || ticket != self->listTicket_) {
        co_return;  // a newer load owns the list
    }
    if (!answer) {
        Failure failure = answer.error();
        // The earlier jobs stay in the list; just the loading flag and the error change.
        self->setState(self->state().copyWith({.isLoading = false, .error = failure}));
        co_return;
    }
    PaginatedMaintenances page = std::move(*answer);
    self->setState(self->state().copyWith({.maintenances = page.data,
                                           .isLoading = false,
                                           .total = page.total,
                                           .currentPage = page.page,
                                           .fromCache = page.fromCache}));
}

QCoro::Task<void> MaintenanceNotifier::loadMaintenanceById(int id) {
    QPointer<MaintenanceNotifier> self(this);
    // Separate from the list's ticket, so loading the list and opening a job do not cancel each
    // other. The earlier selection is cleared at once, so that it is not shown while another job
    // loads.
    const quint64 ticket = ++detailTicket_;
    setState(state().copyWith({.isLoading = true, .clearSelected = true}));
    const std::shared_ptr<MaintenanceRepository> repository = deps_.repository;
    Result<MaintenanceRead> answer = co_await repository->getMaintenanceById(id);
    if (!self || ticket != self->detailTicket_) {
        co_return;
    }
    if (!answer) {
        Failure failure = answer.error();
        self->setState(self->state().copyWith({.isLoading = false, .error = failure}));
        co_return;
    }
    MaintenanceRead read = std::move(*answer);
    self->setState(self->state().copyWith({.isLoading = false,
                                           .selectedMaintenance = read.maintenance,
                                           .selectedFromCache = read.fromCache}));
}

// The new job is shown first without a reload, so a page of 8 holds 9 until the next load. The
// total is raised with it, which keeps the page count in step.
void MaintenanceNotifier::putFirst(const Maintenance& job) {
    QList<Maintenance> jobs = state().maintenances;
    jobs.prepend(job);
    const int total = state().total + 1;
    setState(state().copyWith({.maintenances = jobs, .total = total}));
}

// The written job also becomes the selected one, and is marked as not from the cache because it
// comes from the write's own answer.
void MaintenanceNotifier::putStored(int id, const Maintenance& job) {
    const QList<Maintenance> jobs = replaced(state().maintenances, id, job);
    setState(state().copyWith(
        {.maintenances = jobs, .selectedMaintenance = job, .selectedFromCache = false}));
}

// The total drops even when the job is not on the loaded page, as happens when a selection across
// several pages is deleted.
void MaintenanceNotifier::removeStored(int id) {
    const QList<Maintenance> jobs = without(state().maintenances, id);
    const int total = state().total - 1;
    setState(state().copyWith({.maintenances = jobs, .total = total}));
}

// The callbacks receive the notifier as an argument instead of capturing it, and return nothing;
// the caller gets the outcome from the task, while the state gets the new job or the error.
QCoro::Task<Result<Maintenance>> MaintenanceNotifier::createMaintenance(QJsonObject data) {
    return runWrite(
        this, deps_.createMaintenance->call(std::move(data)),
        [](MaintenanceNotifier& self, const Maintenance& job) { self.putFirst(job); },
        [](MaintenanceNotifier& self, const Failure& failure) { self.failWith(failure); });
}

// The callbacks hold the job's id by value: they run once the write ends, from runWrite.
QCoro::Task<Result<Maintenance>> MaintenanceNotifier::updateStatus(
    int id, QString statut, std::optional<double> cout, std::optional<QString> diagnostic,
    UpdateMaintenanceStatus::Changes more) {
    // The separate arguments replace whatever cost and diagnostic `more` came with, even when they
    // are empty.
    more.cout = cout;
    more.diagnostic = std::move(diagnostic);
    const MaintenanceStatus status = MaintenanceStatuses::fromValue(statut);
    return runWrite(
        this, deps_.updateMaintenanceStatus->call(id, status, std::move(more)),
        [id](MaintenanceNotifier& self, const Maintenance& job) { self.putStored(id, job); },
        [](MaintenanceNotifier& self, const Failure& failure) { self.failWith(failure); });
}

QCoro::Task<Result<void>> MaintenanceNotifier::deleteMaintenance(int id) {
    return runWrite(
        this, DeleteMaintenance(deps_.repository).call(id),
        [id](MaintenanceNotifier& self) { self.removeStored(id); },
        [](MaintenanceNotifier& self, const Failure& failure) { self.failWith(failure); });
}

// Returns the receipt's address and leaves the state alone on success. On failure the caller gets
// no value and the reason is in the state's error, unless the account changed during the wait: an
// error from the previous user's request must not appear to the next one.
QCoro::Task<std::optional<QString>> MaintenanceNotifier::generateReceipt(int id) {
    QPointer<MaintenanceNotifier> self(this);
    const quint64 session = sessionGeneration_;
    const std::shared_ptr<GenerateMaintenanceReceipt> generate = deps_.generateReceipt;
    Result<QString> answer = co_await generate->call(id);
    if (!answer) {
        if (self && session == self->sessionGeneration_) {
            self->failWith(answer.error());
        }
        co_return std::nullopt;
    }
    QString address = *answer;
    co_return address;
}

// Follows the same rules as generateReceipt, with the file's bytes as the result. Comparing
// sessions rather than tickets lets several downloads run together without one silencing another's
// error.
QCoro::Task<std::optional<QByteArray>> MaintenanceNotifier::downloadReceipt(int id) {
    QPointer<MaintenanceNotifier> self(this);
    const quint64 session = sessionGeneration_;
    const std::shared_ptr<DownloadMaintenanceReceipt> download = deps_.downloadReceipt;
    Result<QByteArray> answer = co_await download->call(id);
    if (!answer) {
        if (self && session == self->sessionGeneration_) {
            self->failWith(answer.error());
        }
        co_return std::nullopt;
    }
    QByteArray bytes = *answer;
    co_return bytes;
}
