#pragma once

#include <QString>

#include <optional>

// The structure list's filters: a search (trimmed, never blank), a type code and the active
// flag. None set is every structure.
struct StructureFilters {
    std::optional<QString> search;
    std::optional<QString> type;
    std::optional<bool> actif;

    bool isActive() const { return search || type || actif; }
    bool operator==(const StructureFilters&) const = default;
};
