#pragma once

#include <optional>

// The notifications as the shell sees them: the unread count last read from the server.
struct NotificationState {
    int unreadCount = 0;

    struct Changes {
        std::optional<int> unreadCount;
    };
    NotificationState copyWith(const Changes& c) const {
        NotificationState next = *this;
        next.unreadCount = c.unreadCount.value_or(unreadCount);
        return next;
    }

    bool operator==(const NotificationState&) const = default;
};
