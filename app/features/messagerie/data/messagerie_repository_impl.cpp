#include "features/messagerie/data/messagerie_repository_impl.h"

#include "core/network/api_envelope.h"
#include "core/utils/value_readers.h"
#include "features/messagerie/data/conversation_model.h"

#include <cmath>

namespace {

Failure refusal(const QJsonValue& body) {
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

int countOf(const QJsonValue& value) {
    const std::optional<double> number = asDoubleOrNull(value);
    return number ? static_cast<int>(std::trunc(*number)) : 0;
}

// The count itself, or an object with "count" (else "total").
int nonLuOf(const QJsonValue& data) {
    if (!data.isObject()) {
        return countOf(data);
    }
    const QJsonObject object = data.toObject();
    if (asDoubleOrNull(object.value(QStringLiteral("count")))) {
        return countOf(object.value(QStringLiteral("count")));
    }
    return countOf(object.value(QStringLiteral("total")));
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
    for (const QJsonValue& item : envelope->dataList()) {
        if (item.isObject()) {
            conversations.append(ConversationModel::fromJson(item.toObject()));
        }
    }
    co_return conversations;
}
