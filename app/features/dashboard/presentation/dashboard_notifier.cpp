/*
 * Runs dashboard loads and publishes their progress as state. Each load takes a new generation
 * number, publishes the started state, awaits the repository, and publishes the answer only if its
 * number is still the current one. Losing or replacing a known user raises the same number, so a
 * single check drops both overtaken loads and loads begun for the previous user.
 */
#include "features/dashboard/presentation/dashboard_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/dashboard/domain/dashboard_repository.h"
#include "features/dashboard/presentation/dashboard_failure_text.h"

#include <QPointer>

namespace {

// Built outside the coroutine (GCC 12 and lambdas with captures in coroutine bodies).
SessionSource::Listener sessionWatcher(QPointer<DashboardNotifier> notifier,
                                       std::function<void(std::optional<int>)> onChange) {
    // onChange holds a bare pointer to the notifier, so the guarded pointer is tested before it is
    // called.
    return [notifier, onChange = std::move(onChange)](const std::optional<UserSession>& s) {
        if (notifier) {
            onChange(s ? std::optional<int>(s->id) : std::nullopt);
        }
    };
}

}  // namespace

DashboardNotifier::DashboardNotifier(std::shared_ptr<DashboardRepository> repository,
                                     AppLogger& logger, std::shared_ptr<SessionSource> session,
                                     QObject* parent)
    : QObject(parent),
      StateNotifier(DashboardState{}),
      repository_(std::move(repository)),
      logger_(logger),
      session_(std::move(session)) {
    if (session_) {
        session_->watchSession(
            this, sessionWatcher(QPointer<DashboardNotifier>(this),
                                 [this](std::optional<int> id) { onSessionChanged(id); }));
    }
}

void DashboardNotifier::onSessionChanged(std::optional<int> userId) {
    if (userId == userId_) {
        return;
    }
    const bool hadUser = userId_.has_value();
    userId_ = userId;
    // The first user seen is only recorded: there are no earlier figures to clear, and a load
    // already under way keeps its number.
    if (hadUser) {
        ++generation_;
        setState(DashboardState{});
    }
}

void DashboardNotifier::started() {
    // Made afresh rather than edited: the error goes with the old state.
    DashboardState next;
    next.data = state().data;
    next.isLoading = !next.data.has_value();
    next.isRefreshing = next.data.has_value();
    setState(std::move(next));
}

// A failure leaves s.data alone, so a failed reload keeps the earlier figures beside the error's
// text.
void DashboardNotifier::finished(const Result<DashboardEntity>& result) {
    const std::optional<QString> error =
        result ? std::nullopt
               : std::optional<QString>(dashboardFailureText(result.error(), logger_));
    update([&](DashboardState& s) {
        s.isLoading = false;
        s.isRefreshing = false;
        if (result) {
            s.data = *result;
        }
        s.error = error;
    });
}

QCoro::Task<void> DashboardNotifier::loadDashboard() {
    QPointer<DashboardNotifier> self(this);
    const quint64 generation = ++generation_;
    started();
    // The local copy keeps the repository alive while the coroutine is suspended, even if the
    // notifier is destroyed meanwhile.
    const std::shared_ptr<DashboardRepository> repository = repository_;
    const Result<DashboardEntity> result =
        co_await repository->getDashboardData(DashboardRepository::kPeriodDays);
    // self is tested first, because generation_ cannot be read once the notifier is gone.
    if (!self || generation != generation_) {
        co_return;
    }
    finished(result);
}
