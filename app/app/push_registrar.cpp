/*
 * Keeps the server's record of the push token in step with the sign-in state. A change of status
 * or a fresh token leads to a registration or a removal, run as a coroutine that nobody awaits and
 * whose outcome goes to the log. The signed-in flag decides whether a call is made, and the last
 * token seen is the one a sign-out removes.
 */
#include "app/push_registrar.h"

#include "core/logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("PUSH");

// Takes its arguments by value: the caller drops the task at once, and the coroutine's own copies
// keep the repository and the token alive until the answer comes.
QCoro::Task<void> sendRegistration(std::shared_ptr<NotificationRepository> repository,
                                   QString token) {
    const Result<void> done = co_await repository->registerDeviceToken(
        token, QString::fromLatin1(PushRegistrar::kPlatform));
    if (done) {
        AppLogger::instance().info(QStringLiteral("Token FCM enregistré"), kTag);
    } else {
        AppLogger::instance().warning(
            QStringLiteral("Enregistrement du token FCM échoué : ") + done.error().message(), kTag);
    }
}

QCoro::Task<void> sendRemoval(std::shared_ptr<NotificationRepository> repository, QString token) {
    const Result<void> done = co_await repository->unregisterDeviceToken(token);
    if (done) {
        AppLogger::instance().info(QStringLiteral("Token FCM supprimé"), kTag);
    } else {
        AppLogger::instance().warning(
            QStringLiteral("Suppression du token FCM échouée : ") + done.error().message(), kTag);
    }
}

}  // namespace

PushRegistrar::PushRegistrar(std::shared_ptr<NotificationRepository> repository, TokenSource tokens)
    : repository_(std::move(repository)), tokens_(std::move(tokens)) {}

void PushRegistrar::onAuthChanged(AuthStatus status) {
    // Every status other than authenticated counts as signed out. As the flag starts false, a
    // first report of such a status asks for no removal.
    const bool signedIn = status == AuthStatus::authenticated;
    if (signedIn == signedIn_) {
        return;
    }
    signedIn_ = signedIn;
    if (signedIn) {
        registerCurrentToken();
    } else {
        unregister();
    }
}

void PushRegistrar::handleToken(const QString& token) {
    lastToken_ = token;
    if (signedIn_) {
        registerToken(token);
    }
}

void PushRegistrar::registerCurrentToken() {
    const std::optional<QString> token = tokens_ ? tokens_() : std::nullopt;
    // Without a token the flag stays true, so one arriving later through handleToken() is
    // registered then.
    if (!token || token->isEmpty()) {
        return;
    }
    lastToken_ = token;
    registerToken(*token);
}

void PushRegistrar::registerToken(const QString& token) {
    sendRegistration(repository_, token);
}

void PushRegistrar::unregister() {
    if (!lastToken_ || lastToken_->isEmpty()) {
        return;
    }
    sendRemoval(repository_, *lastToken_);
}
