#include "features/users/presentation/user_detail.h"

#include "features/users/presentation/user_notifier.h"

namespace {

// The account as the shared state holds it once its load ended: this id's, or the load's
// failure, or nothing (an answer about another account).
QCoro::Task<Result<User>> loadThroughState(std::shared_ptr<UserNotifier> users, int id) {
    co_await users->loadUserById(id);
    const UserState& state = users->state();
    if (state.selectedUser && state.selectedUser->id == id) {
        const User user = *state.selectedUser;
        co_return user;
    }
    const Failure failure =
        state.error ? *state.error : Failure(FailureKind::server, FailureCode::notFound, {});
    co_return fail(failure);
}

}  // namespace

UserDetail::UserDetail(int id, std::shared_ptr<UserNotifier> users)
    : DetailController<User>(
          id, [users](int asked) { return loadThroughState(users, asked); },
          [](const User& user) { return user.id; }) {
    follow_ = users->listen([this](const UserState& state) {
        if (state.selectedUser && state.selectedUser->id == this->id() && this->state().item &&
            *this->state().item != *state.selectedUser) {
            setItem(*state.selectedUser);
        }
    });
}
