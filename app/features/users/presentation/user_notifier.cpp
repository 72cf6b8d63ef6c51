#include "features/users/presentation/user_notifier.h"

#include "features/auth/domain/session_source.h"
#include "features/users/domain/user_repository.h"
#include "features/users/presentation/user_filter_notifier.h"

#include <QPointer>

namespace {

template <typename T>
std::optional<Failure> failureOf(const Result<T>& answer) {
    return answer ? std::nullopt : std::optional<Failure>(answer.error());
}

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
        deps_.session->watchSession(this, [this, last](const std::optional<UserSession>& s) {
            const std::optional<int> now = s ? std::optional<int>(s->id) : std::nullopt;
            if (last->has_value() && *last != now) {
                onSignedOut();
            }
            *last = now;
        });
    }
}

void UserNotifier::onSignedOut() {
    ++sessionGeneration_;
    ++listGeneration_;
    ++detailGeneration_;
    if (deps_.filters) {
        deps_.filters->resetFilters();
    }
    setState(UserState{});
}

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
        return []() -> QCoro::Task<void> {
            co_return;
        }();
    }
    return loadPage(target);
}

QCoro::Task<void> UserNotifier::loadPage(int page) {
    QPointer<UserNotifier> self(this);
    const UserFilterState filters = deps_.filters ? deps_.filters->state() : UserFilterState{};
    const quint64 generation = ++listGeneration_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));
    const std::shared_ptr<UserRepository> repository = deps_.repository;
    Result<PaginatedUsers> answer =
        co_await repository->getUsers(filters.actif, page, filters.roleCode, filters.search);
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
    setState(state().copyWith({.isLoading = true, .clearSelected = true}));
    const std::shared_ptr<UserRepository> repository = deps_.repository;
    Result<User> answer = co_await repository->getUserById(id);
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

bool UserNotifier::settle(const std::optional<Failure>& failure, quint64 session) {
    if (failure) {
        setState(state().copyWith({.error = failure}));
        return false;
    }
    // After a sign-out the list belongs to nobody: leave it empty.
    return session == sessionGeneration_;
}

QCoro::Task<bool> UserNotifier::createUser(UserPayload data) {
    QPointer<UserNotifier> self(this);
    const quint64 session = sessionGeneration_;
    const std::shared_ptr<UserRepository> repository = deps_.repository;
    Result<User> answer = co_await repository->createUser(std::move(data));
    if (self && self->settle(failureOf(answer), session)) {
        QList<User> users = self->state().users;
        users.prepend(*answer);
        const int total = self->state().total + 1;
        self->setState(self->state().copyWith({.users = users, .total = total}));
    }
    co_return answer.has_value();
}

QCoro::Task<bool> UserNotifier::updateUser(int id, UserPayload data) {
    QPointer<UserNotifier> self(this);
    const quint64 session = sessionGeneration_;
    const std::shared_ptr<UserRepository> repository = deps_.repository;
    Result<User> answer = co_await repository->updateUser(id, std::move(data));
    if (!self || !self->settle(failureOf(answer), session)) {
        co_return answer.has_value();
    }
    const User updated = *answer;
    QList<User> users = self->state().users;
    for (User& user : users) {
        if (user.id == id) {
            user = updated;
        }
    }
    self->setState(self->state().copyWith({.users = users, .selectedUser = updated}));
    const std::shared_ptr<SessionSource> source = self->deps_.session;
    if (source) {
        const std::optional<UserSession> signedIn = source->currentSession();
        if (signedIn && signedIn->id == id) {
            // Not awaited: the session catches up on its own.
            source->refreshSession();
        }
    }
    co_return true;
}

QCoro::Task<bool> UserNotifier::deleteUser(int id) {
    QPointer<UserNotifier> self(this);
    const quint64 session = sessionGeneration_;
    const std::shared_ptr<UserRepository> repository = deps_.repository;
    Result<void> answer = co_await repository->deleteUser(id);
    if (self && self->settle(failureOf(answer), session)) {
        QList<User> users = withoutUser(self->state().users, id);
        const int total = std::max(0, self->state().total - 1);
        self->setState(self->state().copyWith({.users = users, .total = total}));
    }
    co_return answer.has_value();
}

QCoro::Task<Result<QByteArray>> UserNotifier::exportUsers(QString format) {
    const std::shared_ptr<UserRepository> repository = deps_.repository;
    Result<QByteArray> file = co_await repository->exportUsers(std::move(format));
    co_return file;
}
