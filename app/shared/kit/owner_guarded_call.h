#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace owner_guarded_call_detail {

template <typename R>
QCoro::Task<Result<R>> ownerGone() {
    co_return fail(ServerFailure());
}

}  // namespace owner_guarded_call_detail

// A call to `owner`'s write `method` that may outlive the owner, as a dialog's submit does when
// the page that opened it goes while it is open: once the owner is gone nothing is sent and the
// call answers a failure.
//
//   dialog->setSubmit(ownerGuardedCall(this, &Page::submitCompletion));
template <typename Owner, typename R, typename... Args>
std::function<QCoro::Task<Result<R>>(Args...)> ownerGuardedCall(
    Owner* owner, QCoro::Task<Result<R>> (Owner::*method)(Args...)) {
    return [guard = QPointer<Owner>(owner), method](Args... args) -> QCoro::Task<Result<R>> {
        if (!guard) {
            return owner_guarded_call_detail::ownerGone<R>();
        }
        return (guard.data()->*method)(std::forward<Args>(args)...);
    };
}
