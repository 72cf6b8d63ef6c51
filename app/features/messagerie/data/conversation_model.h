#pragma once

#include "features/messagerie/domain/conversation.h"

#include "core/json/json_value.h"

// A conversation of the server's list.
class ConversationModel {
  public:
    static Conversation fromJson(const JsonValue& json);
};
