#pragma once

#include <QString>

#include <optional>

// The filters of the job list and the page asked for.
struct MaintenanceFilterState {
    std::optional<QString> statut;    // a status's wire text
    std::optional<QString> priorite;  // a priority's wire text
    std::optional<QString> search;
    int page = 1;

    bool operator==(const MaintenanceFilterState&) const = default;
};
