#pragma once

#include <QString>

#include <optional>

// What the intervention list is filtered on: a status and a type (wire values) and a search
// text; none means no filter.
struct InterventionFilters {
    std::optional<QString> statut;
    std::optional<QString> type;
    std::optional<QString> search;

    bool isActive() const { return statut || type || search; }
    bool operator==(const InterventionFilters&) const = default;
};
