/*
 * Reads the server's answer into one of three outcomes: a failure when the request or the envelope
 * is bad, an empty optional when no call is active, or the call.
 */
#include "features/messagerie/data/appel_repository_impl.h"

#include "core/network/api_envelope.h"

QCoro::Task<Result<std::optional<ActiveCall>>> AppelRepositoryImpl::getActiveCall() {
    // Keeps the data source alive while the request runs.
    auto remote = remote_;
    const ApiResult<ApiResponse> response = co_await remote->getActiveCall();
    if (!response) {
        co_return fail(NetworkFailure{});
    }
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(response->body);
    if (!envelope || !envelope->success) {
        co_return fail(ServerFailure(QStringLiteral("Erreur serveur")));
    }
    // No call: null data, or an object without an id.
    const JsonValue data = envelope->data;
    const std::optional<int> id = data["id"].integer();
    // Zero and negative ids also count as no call.
    if (!id || *id <= 0) {
        co_return std::optional<ActiveCall>();
    }
    ActiveCall call;
    call.id = *id;
    call.callerName = data["appelant_nom"].string().value_or(QString());
    co_return std::optional<ActiveCall>(call);
}
