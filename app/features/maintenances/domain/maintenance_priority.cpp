/*
 * Turns priorities into their wire texts and back; fromValue compares against value(), so both
 * directions share one spelling.
 */
#include "features/maintenances/domain/maintenance_priority.h"

QString MaintenancePriorities::value(MaintenancePriority priority) {
    switch (priority) {
        case MaintenancePriority::basse:
            return QStringLiteral("basse");
        case MaintenancePriority::normale:
            return QStringLiteral("normale");
        case MaintenancePriority::haute:
            return QStringLiteral("haute");
        case MaintenancePriority::urgente:
            return QStringLiteral("urgente");
    }
    // Reached only when the enum holds a number outside its four enumerators.
    return QStringLiteral("normale");
}

MaintenancePriority MaintenancePriorities::fromValue(const QString& value) {
    for (const MaintenancePriority priority : all) {
        // The match is exact and case-sensitive: "Haute" equals none of the texts and ends as
        // `normale`.
        if (MaintenancePriorities::value(priority) == value) {
            return priority;
        }
    }
    return MaintenancePriority::normale;
}
