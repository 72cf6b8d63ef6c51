/*
 * Builds the JSON body that call() sends through UpdateMaintenance when a job changes status.
 * Fields are tested for presence rather than value: `repare` with a cost of 0 and nothing else
 * gives statut "repare", diagnostic null and cout 0.
 */
#include "features/maintenances/domain/update_maintenance_status.h"

#include <cmath>

QJsonObject UpdateMaintenanceStatus::body(MaintenanceStatus status, const Changes& changes) {
    QJsonObject body{{QStringLiteral("statut"), MaintenanceStatuses::value(status)}};
    // Both branches are spelled as QJsonValue because the conditional needs one common type.
    body.insert(QStringLiteral("diagnostic"), changes.diagnostic ? QJsonValue(*changes.diagnostic)
                                                                 : QJsonValue(QJsonValue::Null));
    // An empty note is still sent, unlike the depositor's texts below.
    if (changes.notes) {
        body.insert(QStringLiteral("notes"), *changes.notes);
    }
    // A cost that is not a finite number cannot be written as JSON.
    if (changes.cout && std::isfinite(*changes.cout)) {
        body.insert(QStringLiteral("cout"), *changes.cout);
    }
    // Skips empty texts as well as absent ones, so a blank depositor field never enters the body.
    const auto putText = [&body](const char* key, const std::optional<QString>& value) {
        if (value && !value->isEmpty()) {
            body.insert(QLatin1String(key), *value);
        }
    };
    putText("deposant_nom", changes.deposantNom);
    putText("deposant_service", changes.deposantService);
    putText("deposant_telephone", changes.deposantTelephone);
    if (changes.technicienId) {
        body.insert(QStringLiteral("technicien_id"), *changes.technicienId);
    }
    return body;
}
