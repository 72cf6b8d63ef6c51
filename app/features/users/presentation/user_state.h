#pragma once

#include "core/errors/failure.h"
#include "features/users/domain/user.h"

#include <QList>

#include <optional>

// What the user screens show: one page of the list, the user opened in detail, the last failure.
struct UserState {
    QList<User> users;
    bool isLoading = false;
    std::optional<Failure> error;
    int total = 0;
    int currentPage = 1;
    std::optional<User> selectedUser;

    // A field left empty keeps its value; the clear flags win over a value given with them.
    struct Changes {
        std::optional<QList<User>> users;
        std::optional<bool> isLoading;
        std::optional<Failure> error;
        std::optional<int> total;
        std::optional<int> currentPage;
        std::optional<User> selectedUser;
        bool clearError = false;
        bool clearSelected = false;
    };

    UserState copyWith(const Changes& c) const {
        UserState next = *this;
        if (c.users) {
            next.users = *c.users;
        }
        next.isLoading = c.isLoading.value_or(isLoading);
        if (c.clearError) {
            next.error.reset();
        } else if (c.error) {
            next.error = c.error;
        }
        next.total = c.total.value_or(total);
        next.currentPage = c.currentPage.value_or(currentPage);
        if (c.clearSelected) {
            next.selectedUser.reset();
        } else if (c.selectedUser) {
            next.selectedUser = c.selectedUser;
        }
        return next;
    }

    bool operator==(const UserState&) const = default;
};
