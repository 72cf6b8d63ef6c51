#pragma once

#include "features/auth/domain/user_session.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QObject;

// The signed-in session as other features read it: the current user, its changes, and a fresh
// read from the server after the user edits their own account. Only sign-in changes it.
class SessionSource {
  public:
    using Listener = std::function<void(const std::optional<UserSession>&)>;

    virtual ~SessionSource() = default;

    // The signed-in user; none when signed out (or while signing in).
    virtual std::optional<UserSession> currentSession() const = 0;
    // Called with each different session (a renewed token, an edited name, a new user, sign-out)
    // while `context` lives; `watch` also calls at once with the current one.
    virtual void listenSession(QObject* context, Listener listener) = 0;
    void watchSession(QObject* context, Listener listener) {
        listener(currentSession());
        listenSession(context, std::move(listener));
    }
    // Reads the signed-in user again from the server; changes nothing when it cannot.
    virtual QCoro::Task<void> refreshSession() = 0;
};
