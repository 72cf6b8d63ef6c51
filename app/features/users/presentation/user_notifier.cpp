/*
 * Loads pages of users and single users, writes accounts, and publishes the outcome as one
 * UserState. A load takes a number from its counter before it suspends and compares it on
 * resuming, so a late answer is dropped instead of covering a newer one. Writes go through
 * runWrite with two callbacks: one patches the state, the other stores the failure. reset()
 * empties that state and moves all three counters on.
 */
#include "features/users/presentation/user_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/users/domain/user_repository.h"
#include "features/users/domain/user_use_cases.h"
#include "features/users/presentation/user_filter_notifier.h"
#include "shared/kit/write_run.h"

#include <QPointer>

namespace {

// Works on its own copy, so the list held in the state stays as it is; an unknown id gives the
// list back unchanged.
QList<User> withoutUser(QList<User> users, int id) {
    users.removeIf([id](const User& u) { return u.id == id; });
    return users;
}

}  // namespace

UserNotifier::UserNotifier(Dependencies dependencies, QObject* parent)
    : QObject(parent), StateNotifier(UserState{}), deps_(std::move(dependencies)) {
    if (deps_.session) {
        // Sign-out, or another user: the list belonged to the previous one.
        auto last = std::make_shared<std::optional<int>>();
        // The lambda holds the last id through a shared pointer, so the value survives from one
        // call to the next.
        deps_.session->watchSession(this, [this, last](const std::optional<UserSession>& s) {
            const std::optional<int> now = s ? std::optional<int>(s->id) : std::nullopt;
            // The first report only fills last. Id 7 followed by 7 keeps the list, 7 followed by
            // nobody or by 9 empties it.
            if (last->has_value() && *last != now) {
                reset();
            }
            *last = now;
        });
    }
}

// The counters move before the state is replaced, so a load still waiting fails its comparison and
// cannot refill the emptied state.
void UserNotifier::reset() {
    ++sessionGeneration_;
    ++listGeneration_;
    ++detailGeneration_;
    if (deps_.filters) {
        deps_.filters->resetFilters();
    }
    setState(UserState{});
}

// Rounds up: with five to a page, 10 users give 14 / 5 = 2 pages and 11 give 15 / 5 = 3. An empty
// list still counts as one page, which keeps the range in goToPage valid.
int UserNotifier::pageCount(int total) {
    if (total <= 0) {
        return 1;
    }
    return (total + UserRepository::kPageSize - 1) / UserRepository::kPageSize;
}

QCoro::Task<void> UserNotifier::loadUsers() {
    return loadPage(1);
}

QCoro::Task<void> UserNotifier::goToPage(int page) {
    const int target = std::clamp(page, 1, pageCount(state().total));
    if (target == state().currentPage) {
        // A finished task for the caller to await; the page already shown is not loaded again.
        return []() -> QCoro::Task<void> {
            co_return;
        }();
    }
    return loadPage(target);
}

QCoro::Task<void> UserNotifier::loadPage(int page) {
    // The notifier may be destroyed during the await, so everything after it goes through self.
    QPointer<UserNotifier> self(this);
    const UserFilterState filters = deps_.filters ? deps_.filters->state() : UserFilterState{};
    const quint64 generation = ++listGeneration_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));
    const GetUsers getUsers(deps_.repository);
    Result<PaginatedUsers> answer =
        co_await getUsers.call(filters.actif, page, filters.roleCode, filters.search);
    // self is tested first because reading the counter dereferences it. A dropped answer leaves
    // isLoading to the newer load or to reset().
    if (!self || generation != self->listGeneration_) {
        co_return;
    }
    if (!answer) {
        Failure failure = answer.error();
        self->setState(self->state().copyWith({.isLoading = false, .error = failure}));
        co_return;
    }
    PaginatedUsers result = *answer;
    self->setState(self->state().copyWith({.users = result.items,
                                           .isLoading = false,
                                           .total = result.total,
                                           .currentPage = result.page}));
}

QCoro::Task<void> UserNotifier::loadUserById(int id) {
    QPointer<UserNotifier> self(this);
    const quint64 generation = ++detailGeneration_;
    // The previous account is cleared at once, so it is not shown while another id loads.
    setState(state().copyWith({.isLoading = true, .clearSelected = true}));
    const GetUserById getUserById(deps_.repository);
    Result<User> answer = co_await getUserById.call(id);
    if (!self || generation != self->detailGeneration_) {
        co_return;
    }
    if (!answer) {
        Failure failure = answer.error();
        self->setState(self->state().copyWith({.isLoading = false, .error = failure}));
        co_return;
    }
    User user = *answer;
    self->setState(self->state().copyWith({.isLoading = false, .selectedUser = user}));
}

void UserNotifier::keepFailure(const Failure& failure) {
    setState(state().copyWith({.error = failure}));
}

void UserNotifier::storedUpdate(int id, const User& updated) {
    QList<User> users = state().users;
    // An account outside the loaded page changes no row, but still becomes the selected one.
    for (User& user : users) {
        if (user.id == id) {
            user = updated;
        }
    }
    setState(state().copyWith({.users = users, .selectedUser = updated}));
    if (deps_.session) {
        const std::optional<UserSession> signedIn = deps_.session->currentSession();
        if (signedIn && signedIn->id == id) {
            // Not awaited: the session catches up on its own.
            deps_.session->refreshSession();
        }
    }
}

QCoro::Task<Result<User>> UserNotifier::createUser(UserPayload data) {
    return runWrite(
        this, CreateUser(deps_.repository).call(std::move(data)),
        [](UserNotifier& self, const User& created) {
            QList<User> users = self.state().users;
            users.prepend(created);
            // The total grows with the row, so pageCount follows: going from 10 to 11 users opens
            // a third page.
            const int total = self.state().total + 1;
            self.setState(self.state().copyWith({.users = users, .total = total}));
        },
        [](UserNotifier& self, const Failure& failure) { self.keepFailure(failure); });
}

QCoro::Task<Result<User>> UserNotifier::updateUser(int id, UserPayload data) {
    // The callbacks are built here, in a plain function: they keep the id the write was for.
    return runWrite(
        this, UpdateUser(deps_.repository).call(id, std::move(data)),
        [id](UserNotifier& self, const User& updated) { self.storedUpdate(id, updated); },
        [](UserNotifier& self, const Failure& failure) { self.keepFailure(failure); });
}

QCoro::Task<Result<void>> UserNotifier::deleteUser(int id) {
    return runWrite(
        this, DeleteUser(deps_.repository).call(id),
        [id](UserNotifier& self) {
            QList<User> users = withoutUser(self.state().users, id);
            // The total drops even when the row was not on the loaded page, but not below zero.
            const int total = std::max(0, self.state().total - 1);
            self.setState(self.state().copyWith({.users = users, .total = total}));
        },
        [](UserNotifier& self, const Failure& failure) { self.keepFailure(failure); });
}

// The format is taken by value because a reference could dangle once the coroutine suspends.
QCoro::Task<Result<QByteArray>> UserNotifier::exportUsers(QString format) {
    const ExportUsers exportAll(deps_.repository);
    Result<QByteArray> file = co_await exportAll.call(std::move(format));
    co_return file;
}
