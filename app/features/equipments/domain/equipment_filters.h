#pragma once

#include <QString>

#include <optional>

// The equipment list's filters: a category id (as text), a condition's wire text and a search.
// None of them set is the whole inventory.
struct EquipmentFilters {
    std::optional<QString> categorieId;
    std::optional<QString> etat;
    std::optional<QString> search;

    bool isActive() const { return categorieId || etat || search; }
    bool operator==(const EquipmentFilters&) const = default;
};
