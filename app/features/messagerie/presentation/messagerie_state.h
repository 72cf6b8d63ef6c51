#pragma once

#include "features/messagerie/domain/conversation.h"

#include <QList>
#include <QString>

#include <optional>

// Messaging as the shell sees it: the unread count and the conversation list last read.
struct MessagerieState {
    int nonLu = 0;
    QList<Conversation> conversations;
    bool isLoading = false;
    std::optional<QString> errorMessage;

    struct Changes {
        std::optional<int> nonLu;
        std::optional<QList<Conversation>> conversations;
        std::optional<bool> isLoading;
        std::optional<QString> errorMessage;
        bool clearError = false;
    };
    MessagerieState copyWith(const Changes& c) const {
        MessagerieState next = *this;
        next.nonLu = c.nonLu.value_or(nonLu);
        if (c.conversations) {
            next.conversations = *c.conversations;
        }
        next.isLoading = c.isLoading.value_or(isLoading);
        if (c.clearError) {
            next.errorMessage.reset();
        } else if (c.errorMessage) {
            next.errorMessage = c.errorMessage;
        }
        return next;
    }

    bool operator==(const MessagerieState&) const = default;
};
