#pragma once

#include "features/maintenances/domain/maintenance_piece.h"
#include "features/maintenances/domain/maintenance_priority.h"
#include "features/maintenances/domain/maintenance_status.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A piece of equipment left for repair: who brought it, what is wrong, who handles it, where it
// stands, what it costs (FCFA) and the parts that went into it.
struct Maintenance {
    std::optional<int> id;  // none for a job not stored yet
    int equipementId = 0;   // 0: no equipment
    std::optional<int> technicienId;
    QString deposantNom;
    std::optional<QString> deposantService;
    std::optional<QString> deposantTelephone;
    QString descriptionPanne;
    std::optional<QString> diagnostic;
    std::optional<QString> piecesRemplacees;
    MaintenanceStatus statut = MaintenanceStatus::recu;
    MaintenancePriority priorite = MaintenancePriority::normale;
    std::optional<QDateTime> dateReception;
    std::optional<QDateTime> dateDebut;
    std::optional<QDateTime> dateFin;
    std::optional<QDateTime> dateRemise;
    std::optional<double> cout;
    std::optional<QString> notes;
    std::optional<QString> numeroRecu;
    std::optional<QString> qrCode;
    QList<MaintenancePiece> pieces;
    std::optional<QString> marque;
    std::optional<QString> modele;
    std::optional<QString> numeroInventaire;
    std::optional<QString> numeroSerie;
    std::optional<QString> technicienNom;
    std::optional<QString> technicienPrenom;
    std::optional<QString> technicienEmail;
    std::optional<QString> technicienTelephone;
    std::optional<int> structureId;
    std::optional<QString> agentQeltNom;
    std::optional<QString> agentQeltContact;
    std::optional<QString> agentQeltEmail;

    // Every field but the depositor's telephone: two jobs differing only there are the same job.
    bool operator==(const Maintenance& other) const;

    // "marque modele", trimmed; empty when both are missing.
    QString equipementLabel() const;
    // "nom prenom", trimmed; "Non assigné" when both are missing (French only: screens use
    // MaintenanceL10n::maintenanceTechnicianName).
    QString technicienFullName() const;
    // Quantity times unit price over the parts, a missing price counting 0.
    double totalPiecesCost() const;
    bool hasTechnicianName() const { return technicienNom || technicienPrenom; }
};
