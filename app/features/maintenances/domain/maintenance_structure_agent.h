#pragma once

#include <QString>

#include <optional>

// A technician of a structure, as the maintenance form offers them.
struct MaintenanceStructureAgent {
    std::optional<int> id;
    QString nomComplet;
    std::optional<QString> telephone;

    bool operator==(const MaintenanceStructureAgent&) const = default;
};
