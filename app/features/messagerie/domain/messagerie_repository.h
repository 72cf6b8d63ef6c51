#pragma once

#include "core/errors/result.h"
#include "features/messagerie/domain/conversation.h"

#include <QCoroTask>
#include <QList>

// Messaging as other code sees it. For now: the unread message count and the conversation list.
class MessagerieRepository {
  public:
    virtual ~MessagerieRepository() = default;

    // Unread messages over all conversations; 0 when the answer cannot be read as a number.
    virtual QCoro::Task<Result<int>> getNonLu() = 0;
    virtual QCoro::Task<Result<QList<Conversation>>> getConversations(int perPage) = 0;
};
