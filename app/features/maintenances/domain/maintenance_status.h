#pragma once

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
    static QString value(MaintenanceStatus status);
    // The status whose wire text is exactly `value`; `recu` for any other text.
    static MaintenanceStatus fromValue(const QString& value);
};
