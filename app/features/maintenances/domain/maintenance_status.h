#pragma once

#include "core/domain/coded_values.h"

#include <QString>

#include <array>

// Where a maintenance job stands in the repair workflow, in the workflow's order.
enum class MaintenanceStatus {
    recu,
    enAttente,
    enDiagnostic,
    enReparation,
    attentePiece,
    repare,
    livre,
    nonReparable,
};

// The statuses as the server writes them (`statut`), their labels and tones, in the workflow's
// order; a text the table does not know reads as "recu".
inline constexpr CodedValues<MaintenanceStatus, 8> maintenanceStatuses{
    {{
        {MaintenanceStatus::recu, u"recu", u"Reçu", u"Received", Tone::info},
        {MaintenanceStatus::enAttente, u"en_attente", u"En attente", u"Pending", Tone::warning},
        {MaintenanceStatus::enDiagnostic, u"en_diagnostic", u"En diagnostic", u"Diagnosing",
         Tone::accent},
        {MaintenanceStatus::enReparation, u"en_reparation", u"En réparation", u"Under repair",
         Tone::progress},
        {MaintenanceStatus::attentePiece, u"attente_piece", u"Attente de pièce",
         u"Waiting for part", Tone::caution},
        {MaintenanceStatus::repare, u"repare", u"Réparé", u"Repaired", Tone::success},
        {MaintenanceStatus::livre, u"livre", u"Livré", u"Delivered", Tone::strong},
        {MaintenanceStatus::nonReparable, u"non_reparable", u"Non réparable", u"Unrepairable",
         Tone::danger},
    }},
    MaintenanceStatus::recu};

// The names other features read, over the table.
class MaintenanceStatuses {
  public:
    // Every status, in the workflow's order (summaries walk them so).
    static constexpr std::array<MaintenanceStatus, 8> all{
        MaintenanceStatus::recu,         MaintenanceStatus::enAttente,
        MaintenanceStatus::enDiagnostic, MaintenanceStatus::enReparation,
        MaintenanceStatus::attentePiece, MaintenanceStatus::repare,
        MaintenanceStatus::livre,        MaintenanceStatus::nonReparable,
    };

    // The text the server sends in `statut` ("en_attente").
    static QString value(MaintenanceStatus status) { return maintenanceStatuses.wire(status); }
    // The status whose wire text is exactly `value`; `recu` for any other text.
    static MaintenanceStatus fromValue(const QString& value) {
        return maintenanceStatuses.fromWire(value);
    }
};
