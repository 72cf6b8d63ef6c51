/*
 * Runs the sign-in operations as coroutines and publishes their outcomes as AuthState values. The
 * operations share a pattern: take a QPointer to the notifier and a copy of the use case, await
 * the answer, then touch the notifier only if it still exists. Successful sign-ins and renewals
 * restart the refresh timer, whose tick calls refreshToken; sign-out and expiry stop it. Other
 * features see the session through currentSession and listenSession, which go by isAuthenticated
 * and not merely by the presence of a user.
 */
#include "features/auth/presentation/auth_notifier.h"

#include "features/auth/domain/get_current_user_use_case.h"
#include "features/auth/domain/login_use_case.h"
#include "features/auth/domain/logout_use_case.h"
#include "features/auth/domain/mfa_verify_use_case.h"
#include "features/auth/domain/refresh_current_user_use_case.h"
#include "features/auth/domain/refresh_token_use_case.h"

#include "l10n/app_localizations.h"

#include <QPointer>

namespace {

// A session stopped at its MFA step is not a signed-in user.
bool waitsForMfa(const UserSession& session) {
    return session.mfaRequired && !session.mfaVerified;
}

}  // namespace

AuthNotifier::AuthNotifier(UseCases useCases, std::chrono::milliseconds refreshInterval,
                           QObject* parent)
    : QObject(parent),
      StateNotifier<AuthState>(AuthState::initial()),
      useCases_(std::move(useCases)) {
    // Only sets the interval; the timer first starts in scheduleTokenRefresh, once a user is
    // signed in.
    refreshTimer_.setInterval(refreshInterval);
    connect(&refreshTimer_, &QTimer::timeout, this, &AuthNotifier::onRefreshTick);
    // After the code that made the notifier has finished its current step.
    QTimer::singleShot(0, this, [this] { checkAuth(); });
    if (useCases_.refreshToken) {
        // The listener is handed over and may be called after the notifier is gone; the QPointer
        // is null by then.
        QPointer<AuthNotifier> self(this);
        useCases_.refreshToken->listenRefused([self] {
            if (self) {
                self->expireSession();
            }
        });
    }
}

AuthNotifier::~AuthNotifier() = default;

void AuthNotifier::scheduleTokenRefresh() {
    // Restarts the full interval: with 45 minutes, a renewal at minute 20 moves the next tick to
    // minute 65.
    refreshTimer_.stop();
    refreshTimer_.start();
}

void AuthNotifier::onRefreshTick() {
    // A tick waits for its refresh: one that comes while the previous one still runs is skipped.
    if (ticking_) {
        return;
    }
    // Set before the call, because tick may finish without suspending and clear the flag before it
    // returns.
    ticking_ = true;
    tick();
}

QCoro::Task<void> AuthNotifier::tick() {
    QPointer<AuthNotifier> self(this);
    (void)co_await refreshToken();
    // The flag is a member, so it may be written only if the notifier survived the wait.
    if (self) {
        ticking_ = false;
    }
}

QCoro::Task<void> AuthNotifier::checkAuth() {
    QPointer<AuthNotifier> self(this);
    // This copy keeps the use case alive during the wait, even if the notifier and its useCases_
    // are destroyed.
    const auto useCase = useCases_.getCurrentUser;
    setState(state().copyWith({.status = AuthStatus::loading}));
    const std::optional<UserSession> session = co_await useCase->execute();
    if (!self) {
        co_return;
    }
    // A stored session with id 0, without a token or still waiting for its MFA code ends as signed
    // out.
    if (session && session->isValid() && !waitsForMfa(*session)) {
        setState(state().copyWith({.status = AuthStatus::authenticated,
                                   .user = *session,
                                   .isAuthenticated = true,
                                   .clearError = true}));
        scheduleTokenRefresh();
        co_return;
    }
    // copyWith cannot remove a user, so it is isAuthenticated = false that makes currentSession
    // report none.
    setState(state().copyWith(
        {.status = AuthStatus::unauthenticated, .isAuthenticated = false, .clearError = true}));
}

QCoro::Task<void> AuthNotifier::login(QString email, QString password) {
    QPointer<AuthNotifier> self(this);
    const auto useCase = useCases_.login;
    setState(state().copyWith({.status = AuthStatus::loading, .clearError = true}));
    const Result<UserSession> session =
        co_await useCase->execute(std::move(email), std::move(password));
    if (!self) {
        co_return;
    }
    if (!session) {
        setState(state().copyWith({.status = AuthStatus::error,
                                   .errorMessage = session.error().message(),
                                   .isAuthenticated = false}));
        co_return;
    }
    // Tested before the signed-in case: this session's token is only the MFA token. It is kept in
    // mfaToken for verifyMfa, and the refresh timer is not started.
    if (session->mfaRequired) {
        setState(state().copyWith({.status = AuthStatus::mfaRequired,
                                   .user = *session,
                                   .mfaToken = session->token,
                                   .isAuthenticated = false,
                                   .clearError = true}));
        co_return;
    }
    setState(state().copyWith({.status = AuthStatus::authenticated,
                               .user = *session,
                               .isAuthenticated = true,
                               .clearError = true}));
    scheduleTokenRefresh();
}

QCoro::Task<Result<UserSession>> AuthNotifier::verifyMfa(QString code) {
    QPointer<AuthNotifier> self(this);
    const auto useCase = useCases_.verifyMfa;
    // Copied out of the state, which setState replaces below before the token is used.
    const std::optional<QString> mfaToken = state().mfaToken;
    // Without a token there is no first step to complete, so no request is made and the status
    // becomes error rather than mfaRequired.
    if (!mfaToken || mfaToken->isEmpty()) {
        const AuthFailure expired(QStringLiteral("Session expirée. Veuillez vous reconnecter."));
        setState(
            state().copyWith({.status = AuthStatus::error, .errorMessage = expired.message()}));
        co_return fail(expired);
    }
    setState(state().copyWith({.status = AuthStatus::loading, .clearError = true}));
    Result<UserSession> session = co_await useCase->execute(std::move(code), *mfaToken);
    if (!self) {
        co_return session;
    }
    // A refused code returns to the MFA step with mfaToken still in place, so the user can try
    // another code without signing in again.
    if (!session) {
        self->setState(self->state().copyWith(
            {.status = AuthStatus::mfaRequired, .errorMessage = session.error().message()}));
        co_return session;
    }
    // The MFA token has served its purpose and is dropped, while the full session replaces the one
    // from the first step.
    self->setState(self->state().copyWith({.status = AuthStatus::authenticated,
                                           .user = *session,
                                           .isAuthenticated = true,
                                           .clearError = true,
                                           .clearMfaToken = true}));
    self->scheduleTokenRefresh();
    co_return session;
}

QCoro::Task<void> AuthNotifier::logout() {
    QPointer<AuthNotifier> self(this);
    const auto useCase = useCases_.logout;
    setState(state().copyWith({.status = AuthStatus::loading}));
    // Stopped before the request, so no new tick starts a renewal while the sign-out is under way.
    refreshTimer_.stop();
    const Result<void> ended = co_await useCase->execute();
    if (!self) {
        co_return;
    }
    // Built from a fresh state, not with copyWith, which would keep the old user; this also drops
    // the MFA token and any earlier error.
    AuthState signedOut = AuthState::signedOut();
    if (!ended) {
        // The session is over in this run, but the system keyring still holds it: say so.
        signedOut.errorMessage = AppLocalizations::current().twin(
            u"La session n'a pas pu être effacée du trousseau du système. Elle ne sera pas "
            u"rouverte au prochain démarrage.",
            u"The session could not be deleted from the system keyring. It will not be reopened "
            u"at the next start.");
    }
    setState(signedOut);
}

QCoro::Task<void> AuthNotifier::refreshUser() {
    QPointer<AuthNotifier> self(this);
    const auto useCase = useCases_.refreshCurrentUser;
    const Result<UserSession> session = co_await useCase->execute();
    // A failed or invalid answer leaves the present state as it is, error text included.
    if (!self || !session || !session->isValid()) {
        co_return;
    }
    // isAuthenticated is not set here, so an answer that arrives after a sign-out does not sign
    // the user in again.
    setState(state().copyWith({.user = *session, .clearError = true}));
}

QCoro::Task<Result<UserSession>> AuthNotifier::refreshToken() {
    QPointer<AuthNotifier> self(this);
    const auto useCase = useCases_.refreshToken;
    Result<UserSession> session = co_await useCase->execute();
    if (!self) {
        co_return session;
    }
    // The status is left alone: a background renewal changes the session without showing a loading
    // state.
    if (session) {
        self->setState(self->state().copyWith(
            {.user = *session, .isAuthenticated = true, .clearError = true}));
        self->scheduleTokenRefresh();
        co_return session;
    }
    // Only an auth failure ends the session, so a lost connection does not sign the user out.
    if (session.error().kind() == FailureKind::auth) {
        self->expireSession();
    }
    // Any other failure (server unreachable, time-out, server error): the next tick tries again.
    co_return session;
}

void AuthNotifier::expireSession() {
    refreshTimer_.stop();
    // Nothing to expire when no one is signed in or at the MFA step. This also makes a second call
    // harmless, for instance when both the refusal listener and refreshToken report the same
    // refusal: the first call has already left the signed-out state.
    if (!state().isAuthenticated && state().status != AuthStatus::mfaRequired) {
        return;
    }
    AuthState expired = AuthState::signedOut();
    expired.errorMessage = AppLocalizations::current().twin(
        u"Session expirée, veuillez vous reconnecter", u"Session expired, please sign in again");
    setState(expired);
}

std::optional<UserSession> AuthNotifier::currentSession() const {
    // During a pending MFA step the state holds a user, but isAuthenticated is false and none is
    // reported.
    return state().isAuthenticated ? state().user : std::nullopt;
}

void AuthNotifier::listenSession(QObject* context, SessionSource::Listener listener) {
    // Only a different session is news: loading states and errors with the same user are not.
    auto last = std::make_shared<std::optional<UserSession>>(currentSession());
    // The last session sits behind a shared_ptr so that copies of this callback share it and the
    // non-mutable lambda can update it.
    listen(context, [last, listener = std::move(listener)](const AuthState& state) {
        std::optional<UserSession> now =
            state.isAuthenticated ? state.user : std::optional<UserSession>();
        // Going from unauthenticated to loading compares none with none, so the listener is not
        // called.
        if (now == *last) {
            return;
        }
        *last = now;
        // Called after the stored session is updated, so a state change made inside the listener
        // is compared with this session and not the previous one.
        listener(now);
    });
}
