#include "features/messagerie/data/conversation_model.h"

#include "core/network/api_envelope.h"

Conversation ConversationModel::fromJson(const QJsonObject& json) {
    Conversation conversation;
    conversation.id = ApiEnvelope::readInt(json.value(QStringLiteral("id"))).value_or(0);
    conversation.titre = json.value(QStringLiteral("titre")).toString();
    conversation.nonLus = ApiEnvelope::readInt(json.value(QStringLiteral("non_lus"))).value_or(0);
    return conversation;
}
