#pragma once

#include <QString>

#include <optional>

// The ticket list's filters: wire values of a status, a priority and a category, and a search
// text as typed; each absent when that filter is off.
struct TicketFilters {
    std::optional<QString> statut;
    std::optional<QString> priorite;
    std::optional<QString> categorie;
    std::optional<QString> search;

    bool isActive() const { return statut || priorite || categorie || search; }
    bool operator==(const TicketFilters&) const = default;
};
