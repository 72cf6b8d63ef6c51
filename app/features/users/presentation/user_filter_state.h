/*
 * Holds three optional criteria that count as inactive while unset, and compares them by value.
 */
#pragma once

#include <QString>

#include <optional>

// The filters of the user list.
struct UserFilterState {
    std::optional<QString> roleCode;
    std::optional<bool> actif;
    std::optional<QString> search;

    // A search set to an empty text counts as inactive, whereas actif set to false counts as
    // active.
    bool hasActiveFilters() const { return roleCode || actif || (search && !search->isEmpty()); }

    bool operator==(const UserFilterState&) const = default;
};
