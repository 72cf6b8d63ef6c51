/*
 * Keeps the user's session in memory and in the token storage, in step with what the server
 * answers. A successful answer becomes a UserSession that is, as a rule, stored first and then
 * held in memory; a failed one becomes a Failure with a text for the user. The first request for
 * the current user restores the stored session and refreshes its permissions within a time limit.
 * The operations are coroutines that can overlap, so they keep the repository alive while waiting,
 * and several check afterwards that the same user is still signed in. The session gate opens when
 * a session starts and closes when it ends.
 */
#include "features/auth/data/auth_repository_impl.h"

#include "core/logging/app_logger.h"
#include "core/network/session_gate.h"
#include "core/storage/legacy_session_migration.h"
#include "core/storage/preferences.h"
#include "core/storage/session_revocation.h"
#include "core/storage/token_storage.h"
#include "features/auth/data/auth_remote_data_source.h"
#include "features/auth/data/user_session_model.h"
#include "features/offline/data/sync_service.h"
#include "features/offline/domain/connectivity.h"

#include <QCoroTimer>
#include <QTimer>

namespace {

const QString kTag = QStringLiteral("AUTH");

QString expiredSessionText() {
    return QStringLiteral("Session expirée. Veuillez vous reconnecter.");
}

// The text of a value as the server would print it; a null stands as "null".
QString textOf(const JsonValue& value) {
    return value.isNull() ? QStringLiteral("null") : value.text();
}

QStringList textList(const JsonValue& value) {
    QStringList out;
    for (const JsonValue& element : value) {
        out.append(textOf(element));
    }
    return out;
}

// The server's "errors" member: each field with its messages, a single value as a list of one.
FieldErrors fieldErrorsOf(const JsonValue& body) {
    FieldErrors out;
    for (const auto& [field, value] : body["errors"].members()) {
        // {"email": ["a", "b"], "nom": "c"} gives email the list a, b and nom the list c, so that
        // readers deal with lists only.
        out.insert(field, value.isArray() ? textList(value) : QStringList{textOf(value)});
    }
    return out;
}

// The signed-in user's data as the verification call answers it, over the session's.
UserSession withVerifiedUser(const UserSession& session, const AuthAnswer& answer) {
    // A change left unset keeps the session's value, so a field the answer leaves out is not lost.
    UserSession::Changes changes;
    const auto text = [&answer](const char* key) -> std::optional<QString> {
        const JsonValue value = answer[key];
        return value.isAbsent() ? std::nullopt : std::optional<QString>(textOf(value));
    };
    // Going through the text also accepts a number sent as a string: "12" gives 12, while "12a",
    // an empty text or a value beyond the range of int gives nothing and leaves the id as it was.
    const auto number = [&text](const char* key) -> std::optional<int> {
        const std::optional<QString> value = text(key);
        bool ok = false;
        const int parsed = value ? value->toInt(&ok, 10) : 0;
        return ok ? std::optional<int>(parsed) : std::nullopt;
    };
    changes.email = text("email");
    changes.nom = text("nom");
    changes.prenom = text("prenom");
    // The role comes from the answer's role_code, the one text field here whose key differs from
    // the session's name by more than its spelling style.
    changes.role = text("role_code");
    changes.telephone = text("telephone");
    changes.fonction = text("fonction");
    changes.matricule = text("matricule");
    changes.structureId = text("structure_id");
    changes.avatar = text("avatar");
    changes.roleId = number("role_id");
    changes.regionId = number("region_id");
    // As an unset change means "keep", removing the avatar needs a flag of its own. A null or
    // empty avatar sets it; an answer without the member does not.
    const JsonValue avatar = answer["avatar"];
    if (!avatar.isMissing() && (avatar.isNull() || avatar.string().value_or(QString()).isEmpty())) {
        changes.clearAvatar = true;
    }
    // An empty list counts as "not told" and keeps the permissions already held, the same rule as
    // in refreshPermissions.
    const QStringList permissions = textList(answer["permissions"]);
    if (!permissions.isEmpty()) {
        changes.permissions = permissions;
    }
    return session.copyWith(changes);
}

// The verification call raced against a time limit. The call itself runs on to its own end; only
// its answer is dropped once the limit has passed.
struct VerifyRace {
    // Being active is the sign that the answer is still in time: a single-shot timer turns
    // inactive once it has fired.
    QTimer deadline;
    // Stays empty when the limit passes first.
    std::optional<AuthCallResult<AuthAnswer>> answer;
};

// Shares ownership of the race with verifyWithin, so that the timer still exists when a late
// answer comes back after the waiting side has left.
QCoro::Task<void> runVerify(std::shared_ptr<AuthRemoteDataSource> source,
                            std::shared_ptr<VerifyRace> race) {
    AuthCallResult<AuthAnswer> answer = co_await source->verifyToken();
    if (race->deadline.isActive()) {
        race->answer = std::move(answer);
        // Restarting the running timer replaces the rest of the limit. The answer is stored before
        // this, so the waiting side finds it when it wakes.
        race->deadline.start(0);  // wakes the waiting side now
    }
}

QCoro::Task<std::optional<AuthCallResult<AuthAnswer>>> verifyWithin(
    std::shared_ptr<AuthRemoteDataSource> source, std::chrono::milliseconds limit) {
    const auto race = std::make_shared<VerifyRace>();
    race->deadline.setSingleShot(true);
    race->deadline.start(limit);
    // The task is dropped on purpose: a QCoro task starts when it is called and runs on without
    // being awaited. Awaiting it here would make the time limit useless.
    runVerify(std::move(source), race);
    // One wait covers both ends. With a limit of 5 s and an answer after 1 s, the timer is
    // restarted at zero and the wait ends after about 1 s with the answer; with no answer by then,
    // it ends at 5 s with none.
    co_await race->deadline;
    std::optional<AuthCallResult<AuthAnswer>> answer = race->answer;
    co_return answer;
}

}  // namespace

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> source,
                                       std::shared_ptr<TokenStorage> storage,
                                       std::shared_ptr<Preferences> preferences,
                                       std::shared_ptr<Connectivity> connectivity,
                                       std::shared_ptr<SyncService> syncService, AppLogger& logger,
                                       std::chrono::milliseconds verifyTimeLimit,
                                       std::shared_ptr<SessionGate> gate)
    : BaseRepository(std::move(syncService)),
      source_(std::move(source)),
      storage_(std::move(storage)),
      preferences_(std::move(preferences)),
      connectivity_(std::move(connectivity)),
      logger_(logger),
      verifyTimeLimit_(verifyTimeLimit),
      gate_(std::move(gate)) {}

// Called once the session's tokens are in the storage: after adopt in login and verifyMfa, and
// after the stored session is read in getCurrentUser. Renewals call adopt alone, since their
// session simply goes on. A repository without a gate is allowed.
void AuthRepositoryImpl::openSession() {
    if (gate_) {
        gate_->begin();
    }
}

// Asked only before the calls that check an existing session, which can fall back on what is held.
// Without a connectivity object the answer is yes.
bool AuthRepositoryImpl::isConnected() const {
    // Only a platform that says "no network" counts as offline.
    return !connectivity_ || connectivity_->isOnline();
}

// Splits the error in two: the detail goes to the log, and the user gets only the operation's
// fixed message.
Failure AuthRepositoryImpl::unexpected(const Unexpected& operation, const QString& error) {
    logger_.error(QString::fromUtf8(operation.log), kTag, error);
    return ServerFailure(QString::fromUtf8(operation.message));
}

// The meeting point for failed calls: the client's errors are explained by their kind or status,
// an answer of the wrong shape by the operation's own message.
Failure AuthRepositoryImpl::callFailure(const AuthCallError& error, const Unexpected& operation) {
    if (error.kind == AuthCallError::Kind::client) {
        return handleClientError(error.client);
    }
    return unexpected(operation, error.detail);
}

// Works in two stages. Errors without a usable answer return from the first switch with a text for
// their kind; only badResponse goes on to the second, which goes by the HTTP status. This is more
// than a translation, as a 401 also ends the local session.
Failure AuthRepositoryImpl::handleClientError(const ApiError& error) {
    switch (error.kind) {
        case ApiErrorKind::connectionTimeout:
            return ServerFailure(QStringLiteral(
                "Le serveur ne répond pas (délai d'attente dépassé). Vérifiez que le serveur "
                "KORVANE est bien démarré."));
        case ApiErrorKind::sendTimeout:
        case ApiErrorKind::receiveTimeout:
            return ServerFailure(QStringLiteral(
                "Temps d'attente de la réponse dépassé. Vérifiez votre connexion ou réessayez."));
        case ApiErrorKind::badCertificate:
            return ServerFailure(QStringLiteral(
                "Le certificat de sécurité du serveur n'est pas valide. La validation stricte des "
                "certificats est activée par défaut ; les certificats auto-signés ne sont "
                "acceptés qu'en développement."));
        case ApiErrorKind::cancel:
            return ServerFailure(QStringLiteral("Requête annulée"));
        case ApiErrorKind::connectionError:
            return ServerFailure(QStringLiteral(
                "Impossible de joindre le serveur KORVANE. Vérifiez que le serveur est démarré et "
                "accessible."));
        case ApiErrorKind::unknown:
            return ServerFailure(error.message.isEmpty()
                                     ? QStringLiteral("Erreur réseau inattendue")
                                     : QStringLiteral("Erreur de connexion au serveur KORVANE : ") +
                                           error.message);
        case ApiErrorKind::badResponse:
            break;
    }

    // Without a response the body is empty, so the text becomes "Erreur serveur". A message made
    // only of spaces gives the same, because it is trimmed first.
    const JsonValue body = error.response ? error.response->body : JsonValue();
    const QString message = body["message"].string().value_or(QString()).trimmed();
    const QString text = message.isEmpty() ? QStringLiteral("Erreur serveur") : message;
    // A 401 clears the session and a 403 leaves it alone, though both give an AuthFailure. A
    // missing status counts as 0 and takes the default branch. For a 429 the server's own message
    // is replaced.
    switch (error.statusCode().value_or(0)) {
        case 401:
            (void)clearSession();  // not waited for: the failure is the answer now
            return AuthFailure(text);
        case 403:
            return AuthFailure(text);
        case 422:
            return ValidationFailure(text, fieldErrorsOf(body));
        case 429:
            return AuthFailure(QStringLiteral("Trop de tentatives. Veuillez réessayer plus tard."));
        default:
            return ServerFailure(text);
    }
}

// Writes to the storage only and leaves current_ to the caller. It works on its own copies of the
// pointers and the session, so nothing it uses can change during its waits.
QCoro::Task<Result<void>> AuthRepositoryImpl::persistSession(UserSession session) {
    const std::shared_ptr<TokenStorage> storage = storage_;
    const std::shared_ptr<Preferences> preferences = preferences_;
    // A session marked revoked is deleted before another is stored in its place, so that the mark
    // never outlives it and none of its tokens mixes with the new session's. While the keyring
    // still refuses, the mark stays: this run goes on, the next start restores nothing.
    if (co_await isStoredSessionRevoked(preferences)) {
        const Result<void> cleared = co_await storage->clear();
        if (cleared) {
            co_await forgetStoredSessionRevocation(preferences);
        }
    }
    // Each write runs only if the one before it succeeded, with the session text last. The first
    // error is returned, and writes already made are not undone.
    Result<void> written = co_await storage->writeAccessToken(session.token);
    if (written && session.refreshToken && !session.refreshToken->isEmpty()) {
        written = co_await storage->writeRefreshToken(*session.refreshToken);
    }
    if (written) {
        written = co_await storage->writeSession(
            QString::fromUtf8(UserSessionModel::toJsonText(session)));
    }
    co_return written;
}

// Stores first and changes the memory copy only on success, so a refused write leaves current_ as
// it was. The session is copied for the storage and then moved into memory.
QCoro::Task<Result<void>> AuthRepositoryImpl::adopt(UserSession session) {
    // Keeps the repository alive during the wait, since current_ is touched after it. The same
    // line does this in the other coroutines.
    const auto self = shared_from_this();
    Result<void> persisted = co_await persistSession(session);
    if (persisted) {
        current_ = std::move(session);
    }
    co_return persisted;
}

// Ends the session in memory, at the gate and then in the storage. The first two happen before the
// first wait, and a QCoro task starts when called, so they are done on return even for a caller
// that drops the task, as handleClientError does.
QCoro::Task<Result<void>> AuthRepositoryImpl::clearSession() {
    const auto self = shared_from_this();
    const std::shared_ptr<TokenStorage> storage = storage_;
    const std::shared_ptr<Preferences> preferences = preferences_;
    // Forgotten first, so that a clear still running cannot end a session adopted after it.
    current_.reset();
    if (gate_) {
        gate_->end();
    }
    Result<void> cleared = co_await clearOrRevokeStoredSession(storage, preferences, logger_);
    co_return cleared;
}

// Brings a session copy up to date before it is stored. If the copy holds token A1 and a renewal
// stored A2 while a call was running, the result carries A2; writing the copy as it stood would
// put the old token back.
QCoro::Task<UserSession> AuthRepositoryImpl::withStoredTokens(
    UserSession session, std::optional<QStringList> permissions) {
    const std::shared_ptr<TokenStorage> storage = storage_;
    const Result<std::optional<QString>> access = co_await storage->readAccessToken();
    const Result<std::optional<QString>> refresh = co_await storage->readRefreshToken();
    UserSession::Changes changes;
    changes.permissions = std::move(permissions);
    // The read must succeed, find a value and that value must not be empty; otherwise the session
    // keeps its own token. The refresh token follows the same rule.
    if (access && *access && !(*access)->isEmpty()) {
        changes.token = **access;
    }
    if (refresh && *refresh && !(*refresh)->isEmpty()) {
        changes.refreshToken = **refresh;
    }
    UserSession updated = session.copyWith(changes);
    co_return updated;
}

// Sends the credentials, reads the answer, stores the session and only then opens the gate. A
// failure at one of these steps returns before the gate is opened.
QCoro::Task<Result<UserSession>> AuthRepositoryImpl::login(QString email, QString password) {
    static constexpr Unexpected kLogin{"Erreur inattendue pendant le login",
                                       "Erreur de connexion. Veuillez réessayer."};
    const auto self = shared_from_this();
    // Attempted whatever the platform says of the network: its report can be stale (no change is
    // ever reported on some machines), and the outcome tells the user what is wrong.
    const std::shared_ptr<AuthRemoteDataSource> source = source_;
    const AuthCallResult<AuthAnswer> answer = co_await source->login(email, password);
    if (!answer) {
        co_return fail(callFailure(answer.error(), kLogin));
    }
    const Result<UserSession> session = UserSessionModel::fromJson(*answer);
    if (!session) {
        // A badly formed answer has its own message here, so it does not go through unexpected().
        logger_.error(QStringLiteral("Réponse de login au format inattendu"), kTag,
                      session.error().message());
        co_return fail(
            ServerFailure(QStringLiteral("Réponse du serveur invalide. Veuillez réessayer.")));
    }
    // Adopted also when it asks for an MFA code: its token is then the MFA token, which the resend
    // call carries from the storage.
    const UserSession signedIn = *session;
    const Result<void> adopted = co_await adopt(signedIn);
    if (!adopted) {
        co_return fail(unexpected(kLogin, adopted.error().message()));
    }
    openSession();
    co_return signedIn;
}

// The session in the answer takes the place of the one adopted at login, whose token was only the
// MFA token. Until adopt succeeds, that earlier session stays in memory.
QCoro::Task<Result<UserSession>> AuthRepositoryImpl::verifyMfa(QString code, QString mfaToken) {
    static constexpr Unexpected kVerify{"Erreur inattendue pendant la vérification MFA",
                                        "Erreur de vérification MFA. Veuillez réessayer."};
    const auto self = shared_from_this();
    const std::shared_ptr<AuthRemoteDataSource> source = source_;
    const AuthCallResult<AuthAnswer> answer = co_await source->verifyMfa(code, mfaToken);
    if (!answer) {
        co_return fail(callFailure(answer.error(), kVerify));
    }
    const Result<UserSession> session = UserSessionModel::fromJson(*answer);
    if (!session) {
        co_return fail(unexpected(kVerify, session.error().message()));
    }
    const UserSession verified = *session;
    const Result<void> adopted = co_await adopt(verified);
    if (!adopted) {
        co_return fail(unexpected(kVerify, adopted.error().message()));
    }
    openSession();
    co_return verified;
}

QCoro::Task<Result<void>> AuthRepositoryImpl::resendMfaCode(QString mfaToken) {
    static constexpr Unexpected kResend{"Erreur inattendue pendant le renvoi du code MFA",
                                        "Impossible de renvoyer le code. Veuillez réessayer."};
    const auto self = shared_from_this();
    const std::shared_ptr<AuthRemoteDataSource> source = source_;
    const AuthCallResult<void> answer = co_await source->resendMfaCode(mfaToken);
    if (!answer) {
        co_return fail(callFailure(answer.error(), kResend));
    }
    co_return ok();
}

// Renews the tokens and puts them into the current session. Its other data stays, because the
// answer is read for the two tokens only.
QCoro::Task<Result<UserSession>> AuthRepositoryImpl::refreshToken() {
    static constexpr Unexpected kRefresh{
        "Erreur inattendue pendant le refresh du token",
        "Erreur lors du rafraîchissement de la session. Veuillez réessayer."};
    const auto self = shared_from_this();
    const std::shared_ptr<TokenStorage> storage = storage_;
    const std::shared_ptr<AuthRemoteDataSource> source = source_;

    // Checked before the call, so that a storage that cannot be read is told apart from a session
    // that has no refresh token.
    const Result<std::optional<QString>> stored = co_await storage->readRefreshToken();
    if (!stored) {
        co_return fail(unexpected(kRefresh, stored.error().message()));
    }
    if (!*stored || (*stored)->isEmpty()) {
        co_return fail(AuthFailure(expiredSessionText()));
    }

    const std::optional<AuthCallResult<AuthAnswer>> answer = co_await source->refreshToken();
    if (!answer) {
        // The refresh token went away meanwhile: nothing was sent.
        co_return fail(AuthFailure(expiredSessionText()));
    }
    if (!*answer) {
        const AuthCallError& error = answer->error();
        // An answer of the wrong shape has no status here, so it is reported through callFailure
        // and the session is kept.
        const std::optional<int> status =
            error.kind == AuthCallError::Kind::client ? error.client.statusCode() : std::nullopt;
        // The shared refresher empties the storage on both: the session is over.
        if (status == 401 || status == 400) {
            (void)co_await clearSession();
            co_return fail(AuthFailure(expiredSessionText()));
        }
        co_return fail(callFailure(error, kRefresh));
    }
    const AuthAnswer renewed = **answer;
    const QString token = renewed["token"].string().value_or(QString());
    if (token.isEmpty()) {
        // Never adopt a session without an access token: the current one stays as it is.
        logger_.error(QStringLiteral("Réponse de refresh sans jeton, session conservée"), kTag);
        co_return fail(ServerFailure(QString::fromUtf8(kRefresh.message)));
    }

    // Asked after the call rather than before it, so that a sign-out during the call is noticed:
    // current_ is then empty, and a cleared storage restores nothing.
    const std::optional<UserSession> current = co_await getCurrentUser();
    if (!current) {
        co_return fail(AuthFailure(expiredSessionText()));
    }
    UserSession::Changes changes;
    changes.token = token;
    // The server need not send a new refresh token. An answer with only the token T2, over a
    // session holding T1 and R1, gives T2 and R1.
    const QString rotated = renewed["refresh_token"].string().value_or(QString());
    if (!rotated.isEmpty()) {
        changes.refreshToken = rotated;
    }
    const UserSession updated = current->copyWith(changes);
    const Result<void> adopted = co_await adopt(updated);
    if (!adopted) {
        co_return fail(unexpected(kRefresh, adopted.error().message()));
    }
    co_return updated;
}

// Gives the session held in memory, or else restores the stored one. Having no stored session is a
// normal result and changes nothing, whereas one that cannot be migrated, read or decoded is
// logged and cleared.
QCoro::Task<std::optional<UserSession>> AuthRepositoryImpl::getCurrentUser() {
    const auto self = shared_from_this();
    // The quick way out: no storage is read and the server is not asked, so the held permissions
    // may be older than the server's.
    if (current_) {
        const UserSession held = *current_;
        co_return held;
    }
    const std::shared_ptr<TokenStorage> storage = storage_;
    const std::shared_ptr<Preferences> preferences = preferences_;

    if (co_await isStoredSessionRevoked(preferences)) {
        // A session whose end could not delete it: deleted now if the storage allows, never
        // brought back.
        const Result<void> cleared = co_await clearSession();
        if (cleared) {
            co_await forgetStoredSessionRevocation(preferences);
        }
        co_return std::nullopt;
    }
    // Collects the error of whichever step fails first, so that logging and clearing are done in
    // one place below.
    std::optional<QString> problem;
    std::optional<UserSession> restored;
    if (preferences) {
        // Must come before readSession, so that a session moved over by the migration is found by
        // the read that follows.
        const Result<void> migrated = co_await migrateLegacySessionIfNeeded(preferences, storage);
        if (!migrated) {
            problem = migrated.error().message();
        }
    }
    if (!problem) {
        const Result<std::optional<QString>> text = co_await storage->readSession();
        if (!text) {
            problem = text.error().message();
        } else if (*text) {
            const Result<UserSession> decoded = UserSessionModel::fromJsonText((*text)->toUtf8());
            if (decoded) {
                restored = *decoded;
            } else {
                problem = decoded.error().message();
            }
        }
    }
    if (problem) {
        logger_.error(QStringLiteral("Session corrompue, nettoyage de la session locale"), kTag,
                      *problem);
        (void)co_await clearSession();
        co_return std::nullopt;
    }
    if (!restored) {
        co_return std::nullopt;
    }
    // Set before the permission check, because refreshPermissions drops its result unless current_
    // holds the same user. It also lets a second caller get the session from memory while the
    // check is running.
    current_ = *restored;
    openSession();
    const UserSession refreshed = co_await refreshPermissions(*restored);
    co_return refreshed;
}

// Updates the permissions only and does not report failure: it returns the session it was given
// whenever the check cannot be made, fails or brings no permissions. A slow or absent server
// therefore cannot block the restoring of a session.
QCoro::Task<UserSession> AuthRepositoryImpl::refreshPermissions(UserSession session) {
    const auto self = shared_from_this();
    if (!isConnected()) {
        co_return session;
    }
    const QString failureLog =
        QStringLiteral("Rafraîchissement des permissions impossible, session locale conservée");
    const std::optional<AuthCallResult<AuthAnswer>> answer =
        co_await verifyWithin(source_, verifyTimeLimit_);
    if (!answer) {
        logger_.error(failureLog, kTag, QStringLiteral("délai de vérification dépassé"));
        co_return session;
    }
    if (!*answer) {
        const AuthCallError& error = answer->error();
        // Logged without going through callFailure, so an error status does not clear the session
        // here, not even a 401.
        logger_.error(
            failureLog, kTag,
            error.kind == AuthCallError::Kind::client ? error.client.toString() : error.detail);
        co_return session;
    }
    const QStringList permissions = textList((**answer)["permissions"]);
    if (permissions.isEmpty()) {
        co_return session;
    }
    // Reading the tokens waits on the storage too, which is why the check on current_ comes after
    // it and not directly after the server's answer.
    const UserSession updated = co_await withStoredTokens(session, permissions);
    // Signed out (or another user signed in) while the check ran: nothing to update.
    if (!current_ || current_->id != session.id) {
        co_return session;
    }
    const Result<void> adopted = co_await adopt(updated);
    if (!adopted) {
        logger_.error(failureLog, kTag, adopted.error().message());
        co_return session;
    }
    co_return updated;
}

// Unlike refreshPermissions, this takes over the user's other data as well, has no time limit of
// its own and tells the caller when the call fails.
QCoro::Task<Result<UserSession>> AuthRepositoryImpl::refreshCurrentUser() {
    static constexpr Unexpected kRefreshUser{
        "Rafraîchissement de la session impossible",
        "Impossible de rafraîchir la session. Veuillez réessayer."};
    const auto self = shared_from_this();
    std::optional<UserSession> session = current_;
    if (!session) {
        session = co_await getCurrentUser();
    }
    if (!session) {
        co_return fail(AuthFailure(expiredSessionText()));
    }
    // Being offline is not a failure: the caller gets the session as it is held.
    if (!isConnected()) {
        const UserSession unchanged = *session;
        co_return unchanged;
    }
    const std::shared_ptr<AuthRemoteDataSource> source = source_;
    const AuthCallResult<AuthAnswer> answer = co_await source->verifyToken();
    if (!answer) {
        co_return fail(callFailure(answer.error(), kRefreshUser));
    }
    // The permissions are passed as none so that those just taken from the answer stand. The
    // user's id is not among the changes, so the check below compares against the user the call
    // was made for.
    const UserSession updated =
        co_await withStoredTokens(withVerifiedUser(*session, *answer), std::nullopt);
    if (!current_ || current_->id != updated.id) {
        // Signed out while the call ran: the session is not brought back.
        co_return fail(AuthFailure(expiredSessionText()));
    }
    const Result<void> adopted = co_await adopt(updated);
    if (!adopted) {
        co_return fail(unexpected(kRefreshUser, adopted.error().message()));
    }
    co_return updated;
}

void AuthRepositoryImpl::listenSessionRefused(std::function<void()> listener) {
    // A weak pointer, so that the registered listener does not keep the repository alive.
    std::weak_ptr<AuthRepositoryImpl> weak = weak_from_this();
    source_->listenRefusals([weak, listener = std::move(listener)] {
        if (const auto self = weak.lock()) {
            // The refresher has emptied the storage; the memory copy goes too.
            self->current_.reset();
        }
        // Called even when the repository is already gone, and after the memory copy is dropped,
        // so the listener does not find the refused session still held.
        listener();
    });
}

// The server is called before the storage is cleared, because the call needs the stored token.
// Only the outcome of the clearing is returned.
QCoro::Task<Result<void>> AuthRepositoryImpl::logout() {
    const auto self = shared_from_this();
    const std::shared_ptr<AuthRemoteDataSource> source = source_;
    // From here nothing of the session leaves but the sign-out call itself, and answers still on
    // their way are dropped.
    if (gate_) {
        gate_->end();
    }
    // The server's answer does not matter: the session ends here whatever it says, also when it
    // cannot be reached.
    (void)co_await source->logout();
    Result<void> cleared = co_await clearSession();
    co_return cleared;
}

// Once the server has accepted the change the result is success, whatever happens to the local
// copy. The rest only clears the changerMdp flag of the session, if it was set.
QCoro::Task<Result<void>> AuthRepositoryImpl::changePassword(QString currentPassword,
                                                             QString newPassword) {
    static constexpr Unexpected kPassword{
        "Erreur inattendue pendant le changement de mot de passe",
        "Erreur lors du changement de mot de passe. Veuillez réessayer."};
    const auto self = shared_from_this();
    const std::shared_ptr<AuthRemoteDataSource> source = source_;
    const AuthCallResult<AuthAnswer> answer =
        co_await source->changePassword(currentPassword, newPassword);
    if (!answer) {
        co_return fail(callFailure(answer.error(), kPassword));
    }
    if (current_ && current_->changerMdp) {
        UserSession changed = *current_;
        changed.changerMdp = false;
        // Updated before the wait below, so that a reader in the meantime already sees the flag
        // cleared.
        current_ = changed;
        const UserSession toStore = co_await withStoredTokens(changed, std::nullopt);
        // The user may have signed out, or another signed in, while the tokens were read; the copy
        // is then dropped.
        if (current_ && current_->id == toStore.id) {
            // Memory comes before the storage here, the reverse of adopt: a refused write must not
            // bring the flag back for the running session.
            current_ = toStore;
            // The password is changed on the server whatever the storage says.
            (void)co_await persistSession(toStore);
        }
    }
    co_return ok();
}
