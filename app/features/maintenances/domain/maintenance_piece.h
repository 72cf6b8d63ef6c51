#pragma once

#include <QString>

#include <optional>

// One spare part that went into a maintenance job, as the server records it.
struct MaintenancePiece {
    std::optional<int> id;
    std::optional<int> maintenanceId;
    QString libelle;
    std::optional<QString> reference;
    int quantite = 1;
    std::optional<double> prixUnitaire;  // FCFA
    std::optional<QString> fournisseur;

    bool operator==(const MaintenancePiece&) const = default;
};
