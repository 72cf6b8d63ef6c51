#include "features/notifications/data/notification_repository_impl.h"

#include "core/network/api_envelope.h"

namespace {

// Success when the envelope says so; the refusal text otherwise; "Erreur: …" when the call failed.
Result<void> outcome(const ApiResult<ApiResponse>& response, const QString& refused) {
    if (!response) {
        return fail(ServerFailure(QStringLiteral("Erreur: ") + response.error().toString()));
    }
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(response->body);
    if (!envelope || !envelope->success) {
        return fail(ServerFailure(refused));
    }
    return ok();
}

Result<int> unreadCountOf(const ApiResult<ApiResponse>& response) {
    if (!response) {
        return fail(NetworkFailure{});
    }
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(response->body);
    if (!envelope || !envelope->success) {
        return fail(ServerFailure(envelope ? envelope->message.value_or(QString()) : QString()));
    }
    return envelope->data["count"].integer().value_or(0);
}

}  // namespace

QCoro::Task<Result<int>> NotificationRepositoryImpl::getUnreadCount() {
    auto remote = remote_;
    const ApiResult<ApiResponse> response = co_await remote->getUnreadCount();
    co_return unreadCountOf(response);
}

QCoro::Task<Result<void>> NotificationRepositoryImpl::registerDeviceToken(QString token,
                                                                          QString plateforme) {
    auto remote = remote_;
    const ApiResult<ApiResponse> response = co_await remote->registerDeviceToken(token, plateforme);
    co_return outcome(response, QStringLiteral("Erreur lors de l'enregistrement"));
}

QCoro::Task<Result<void>> NotificationRepositoryImpl::unregisterDeviceToken(QString token) {
    auto remote = remote_;
    const ApiResult<ApiResponse> response = co_await remote->unregisterDeviceToken(token);
    co_return outcome(response, QStringLiteral("Erreur lors de la suppression"));
}
