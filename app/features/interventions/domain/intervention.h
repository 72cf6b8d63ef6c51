#pragma once

#include "features/interventions/domain/intervention_status.h"
#include "features/interventions/domain/intervention_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A technician's job on a site: planned for a day, started, completed with a result and a
// satisfaction rating, or cancelled. It may answer a help-desk ticket and concern one piece of
// equipment. Immutable; a change comes back from the server as a new record.
struct Intervention {
    std::optional<int> id;
    std::optional<int> ticketId;
    std::optional<int> technicienId;
    std::optional<int> structureId;
    std::optional<QString> equipementId;  // held as text, whatever the server sent
    InterventionType type = InterventionType::corrective;
    QString description;
    std::optional<QDateTime> dateIntervention;
    std::optional<QString> heureDebut;
    std::optional<QString> heureFin;
    std::optional<int> dureeMinutes;
    std::optional<QString> resultat;
    InterventionStatus statut = InterventionStatus::planifiee;
    std::optional<int> satisfaction;  // 1 to 5
    std::optional<QString> feedback;
    // Joined by the server.
    std::optional<QString> technicienNom;
    std::optional<QString> technicienPrenom;
    std::optional<QString> structureNom;
    std::optional<QString> ticketSujet;

    bool operator==(const Intervention&) const = default;

    // "—" without a duration, "45min" under an hour, else "2h 15min".
    QString dureeFormatted() const;
    // "Prénom Nom", either name alone, or "Non assigné".
    QString technicienComplet() const;
};
