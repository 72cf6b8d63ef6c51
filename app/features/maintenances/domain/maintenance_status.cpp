/*
 * Turns statuses into their wire texts and back, with `recu` as the fallback both ways; fromValue
 * searches by calling value() on the statuses in turn, so there is no second list of texts to keep
 * in step.
 */
#include "features/maintenances/domain/maintenance_status.h"

QString MaintenanceStatuses::value(MaintenanceStatus status) {
    switch (status) {
        case MaintenanceStatus::recu:
            return QStringLiteral("recu");
        case MaintenanceStatus::enAttente:
            return QStringLiteral("en_attente");
        case MaintenanceStatus::enDiagnostic:
            return QStringLiteral("en_diagnostic");
        case MaintenanceStatus::enReparation:
            return QStringLiteral("en_reparation");
        case MaintenanceStatus::attentePiece:
            return QStringLiteral("attente_piece");
        case MaintenanceStatus::repare:
            return QStringLiteral("repare");
        case MaintenanceStatus::livre:
            return QStringLiteral("livre");
        case MaintenanceStatus::nonReparable:
            return QStringLiteral("non_reparable");
    }
    // Reached only when the enum holds a number outside its enumerators.
    return QStringLiteral("recu");
}

MaintenanceStatus MaintenanceStatuses::fromValue(const QString& value) {
    for (const MaintenanceStatus status : all) {
        // "en_reparation" matches on the fourth try; "livré", with its accent, matches nothing and
        // gives `recu`, which the caller cannot tell from a real "recu".
        if (MaintenanceStatuses::value(status) == value) {
            return status;
        }
    }
    return MaintenanceStatus::recu;
}
