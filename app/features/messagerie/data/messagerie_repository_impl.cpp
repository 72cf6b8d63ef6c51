#include "features/messagerie/data/messagerie_repository_impl.h"

#include "core/network/api_envelope.h"
#include "features/messagerie/data/conversation_model.h"

#include <cmath>
#include <limits>

namespace {

Failure refusal(const JsonValue& body) {
    const std::optional<ApiEnvelope> envelope = ApiEnvelope::read(body);
    const QString message = envelope ? envelope->message.value_or(QString()).trimmed() : QString();
    return ServerFailure(message.isEmpty() ? QStringLiteral("Erreur serveur") : message);
}

// The envelope of a successful answer, or the failure to report: the server's own text when it
// answered, no connection otherwise.
Result<ApiEnvelope> envelopeOf(const ApiResult<ApiResponse>& response) {
    if (!response) {
        const std::optional<ApiResponse>& answer = response.error().response;
        return fail(answer ? refusal(answer->body) : Failure(NetworkFailure{}));
    }
    std::optional<ApiEnvelope> envelope = ApiEnvelope::read(response->body);
    if (!envelope || !envelope->success) {
        return fail(refusal(response->body));
    }
    return std::move(*envelope);
}

// Cut to an integer; 0 for anything else, or for a number no int holds.
int countOf(const JsonValue& value) {
    const double whole = std::trunc(value.number().value_or(0.0));
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(whole);
}

// The count itself, or an object with "count" (else "total").
int nonLuOf(const JsonValue& data) {
    if (!data.isObject()) {
        return countOf(data);
    }
    if (data["count"].number()) {
        return countOf(data["count"]);
    }
    return countOf(data["total"]);
}

}  // namespace

QCoro::Task<Result<int>> MessagerieRepositoryImpl::getNonLu() {
    auto remote = remote_;
    const ApiResult<ApiResponse> response = co_await remote->getNonLu();
    const Result<ApiEnvelope> envelope = envelopeOf(response);
    if (!envelope) {
        co_return fail(envelope.error());
    }
    co_return nonLuOf(envelope->data);
}

QCoro::Task<Result<QList<Conversation>>> MessagerieRepositoryImpl::getConversations(int perPage) {
    auto remote = remote_;
    const ApiResult<ApiResponse> response = co_await remote->getConversations(perPage);
    const Result<ApiEnvelope> envelope = envelopeOf(response);
    if (!envelope) {
        co_return fail(envelope.error());
    }
    QList<Conversation> conversations;
    for (const JsonValue& item : envelope->data) {
        if (item.isObject()) {
            conversations.append(ConversationModel::fromJson(item));
        }
    }
    co_return conversations;
}
