#pragma once

#include "features/messagerie/domain/conversation.h"

#include <QJsonObject>

// A conversation of the server's list.
class ConversationModel {
  public:
    static Conversation fromJson(const QJsonObject& json);
};
