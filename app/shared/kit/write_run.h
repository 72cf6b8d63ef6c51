#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <concepts>
#include <type_traits>
#include <utility>

// How a write ended, as a page tells the user: stored by the server, kept in the offline queue
// to be sent later, or refused (by the server, or for want of a connection when the write cannot
// wait).
enum class WriteEnding { stored, queued, refused };

template <typename T>
WriteEnding writeEnding(const Result<T>& result) {
    if (result) {
        return WriteEnding::stored;
    }
    return result.error().code() == FailureCode::offlineQueued ? WriteEnding::queued
                                                               : WriteEnding::refused;
}

// A notifier that empties its state when the signed-in account changes says so with a
// generation: a write that ends after the account changed no longer touches the state.
template <typename Owner>
concept HasWriteEpoch = requires(const Owner& owner) {
    { owner.writeEpoch() } -> std::convertible_to<quint64>;
};

// The one way a notifier writes: awaits the operation, then, when the notifier is still there
// (and still on the same account), applies `stored` to its state with the value the server
// answered, or `failed` with the failure; and answers the operation's result as it came, so the
// page tells stored, queued and refused apart and hands a refusal's field messages to its form.
//
//   QCoro::Task<Result<Ticket>> TicketNotifier::createTicket(QJsonObject body) {
//       return runWrite(this, repository_->createTicket(std::move(body)),
//                       [](TicketNotifier& self, const Ticket& t) { self.list_->prepend(t); });
//   }
//
// Build the callbacks in a plain function, as above, not inside a coroutine body. `stored` takes
// (Owner&, const T&), or (Owner&) for Result<void>; `failed` takes (Owner&, const Failure&).
struct NoWriteFailureHandler {
    template <typename Owner>
    void operator()(Owner&, const Failure&) const {}
};

template <typename Owner, typename T, typename Stored, typename Failed = NoWriteFailureHandler>
requires std::derived_from<Owner, QObject> QCoro::Task<Result<T>> runWrite(
    Owner* owner, QCoro::Task<Result<T>> operation, Stored stored, Failed failed = {}) {
    QPointer<Owner> guard(owner);
    quint64 epoch = 0;
    if constexpr (HasWriteEpoch<Owner>) {
        epoch = owner->writeEpoch();
    }
    Result<T> result = co_await std::move(operation);
    bool current = !guard.isNull();
    if constexpr (HasWriteEpoch<Owner>) {
        current = current && guard->writeEpoch() == epoch;
    }
    if (current) {
        if (result) {
            if constexpr (std::is_void_v<T>) {
                stored(*guard);
            } else {
                stored(*guard, *result);
            }
        } else {
            failed(*guard, result.error());
        }
    }
    co_return result;
}
