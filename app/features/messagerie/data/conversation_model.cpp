#include "features/messagerie/data/conversation_model.h"

Conversation ConversationModel::fromJson(const JsonValue& json) {
    Conversation conversation;
    conversation.id = json["id"].integer().value_or(0);
    conversation.titre = json["titre"].string().value_or(QString());
    conversation.nonLus = json["non_lus"].integer().value_or(0);
    return conversation;
}
