/*
 * Decides whether a failed write can wait in the offline queue, and words the failure its caller
 * gets. offlineWriteFailure() notes whether the body carries a secret, then lets
 * handleOfflineMutation() try the queue; the two results pick between a queued, a secret-refused
 * and a plain network failure. The isNetworkError() overloads are the test a repository makes
 * first, on an API error's kind or on an exception's type and text.
 */
#include "core/data/base_repository.h"

#include "core/data/write_queue.h"

#include "core/logging/app_logger.h"
#include "core/network/api_error.h"

#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("OFFLINE");

void logNotQueued(const QString& reason, const QString& method, const QString& endpoint) {
    AppLogger::instance().error(QStringLiteral("Mutation offline NON mise en file : %1 (%2 %3)")
                                    .arg(reason, method, endpoint),
                                kTag);
}

}  // namespace

bool BaseRepository::isNetworkError(const ApiError& error) {
    switch (error.kind) {
        case ApiErrorKind::connectionTimeout:
        case ApiErrorKind::sendTimeout:
        case ApiErrorKind::receiveTimeout:
        case ApiErrorKind::connectionError:
            return true;
        case ApiErrorKind::badCertificate:
        case ApiErrorKind::badResponse:
        case ApiErrorKind::cancel:
        case ApiErrorKind::unknown:
            break;
    }
    return false;
}

bool BaseRepository::isNetworkError(const std::exception& error) {
    // The type is checked before the text, so a logic error that mentions a "network" is still no
    // network error.
    if (dynamic_cast<const std::runtime_error*>(&error) == nullptr) {
        return false;
    }
    const QString text = QString::fromUtf8(error.what()).toLower();
    return text.contains(u"connection") || text.contains(u"network");
}

QString BaseRepository::secretRefusedMessage() {
    return QStringLiteral(
        "Opération non mise en file d'attente : elle contient un mot de passe ou une donnée "
        "secrète et ne peut être envoyée qu'avec une connexion");
}

QCoro::Task<bool> BaseRepository::handleOfflineMutation(QString method, QString endpoint,
                                                        QJsonObject data) {
    // This copy keeps the queue alive while enqueue() is awaited, even if the repository goes away
    // meanwhile.
    const std::shared_ptr<WriteQueue> service = queue_;
    if (!service) {
        logNotQueued(QStringLiteral("SyncService non injecté"), method, endpoint);
        co_return false;
    }
    if (service->isOnline()) {
        co_return false;
    }
    if (WriteQueue::carriesSecret(data)) {
        logNotQueued(QStringLiteral("données sensibles"), method, endpoint);
        co_return false;
    }
    // enqueue() takes the endpoint first and the method second, the reverse of this function. Both
    // are QString, so a swap would compile unnoticed.
    const bool queued = co_await service->enqueue(endpoint, method, std::move(data));
    if (!queued) {
        logNotQueued(QStringLiteral("erreur d'écriture en base locale"), method, endpoint);
    }
    co_return queued;
}

QCoro::Task<Failure> BaseRepository::offlineWriteFailure(QString method, QString endpoint,
                                                         QJsonObject data, QString queuedMessage) {
    // Must be read before the call below, which moves the body out of `data`.
    const bool secret = WriteQueue::carriesSecret(data);
    const bool queued =
        co_await handleOfflineMutation(std::move(method), std::move(endpoint), std::move(data));
    if (queued) {
        co_return OfflineFailure(std::move(queuedMessage));
    }
    if (secret) {
        co_return Failure(FailureKind::network, FailureCode::network, secretRefusedMessage());
    }
    co_return NetworkFailure();
}
