#pragma once

#include "features/auth/domain/user_session.h"
#include "features/auth/presentation/auth_status.h"

#include <QString>

#include <optional>

// The application's one view of the sign-in: whether a user is signed in, who, and what went
// wrong last. Immutable: replaced whole through copyWith.
struct AuthState {
    AuthStatus status = AuthStatus::initial;
    // The signed-in user; during a pending MFA step, the session of the first step.
    std::optional<UserSession> user;
    // The text of the last failure, shown by the sign-in pages.
    std::optional<QString> errorMessage;
    // The MFA token of a pending MFA step.
    std::optional<QString> mfaToken;
    bool isAuthenticated = false;

    static AuthState initial() { return AuthState{}; }
    static AuthState signedOut() {
        AuthState state;
        state.status = AuthStatus::unauthenticated;
        return state;
    }

    // A value left empty keeps the current one, so copyWith never removes the user; clearError and
    // clearMfaToken remove those two whatever is given for them.
    struct Changes {
        std::optional<AuthStatus> status;
        std::optional<UserSession> user;
        std::optional<QString> errorMessage;
        std::optional<QString> mfaToken;
        std::optional<bool> isAuthenticated;
        bool clearError = false;
        bool clearMfaToken = false;
    };

    AuthState copyWith(const Changes& c) const {
        AuthState next = *this;
        next.status = c.status.value_or(status);
        if (c.user) {
            next.user = c.user;
        }
        if (c.clearError) {
            next.errorMessage.reset();
        } else if (c.errorMessage) {
            next.errorMessage = c.errorMessage;
        }
        if (c.clearMfaToken) {
            next.mfaToken.reset();
        } else if (c.mfaToken) {
            next.mfaToken = c.mfaToken;
        }
        next.isAuthenticated = c.isAuthenticated.value_or(isAuthenticated);
        return next;
    }

    bool operator==(const AuthState&) const = default;
};
