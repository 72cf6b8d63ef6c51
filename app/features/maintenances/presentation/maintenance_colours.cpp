#include "features/maintenances/presentation/maintenance_colours.h"

MaintenanceBadgeColours MaintenanceColours::ofStatus(MaintenanceStatus status) {
    switch (status) {
        case MaintenanceStatus::recu:
            return {QColor(0xE1, 0xF0, 0xFB), QColor(0x28, 0x79, 0xC0)};
        case MaintenanceStatus::enAttente:
            return {QColor(0xFF, 0xF6, 0xE0), QColor(0xE8, 0xA3, 0x17)};
        case MaintenanceStatus::enDiagnostic:
            return {QColor(0xF3, 0xE5, 0xF5), QColor(0x7B, 0x1F, 0xA2)};
        case MaintenanceStatus::enReparation:
            return {QColor(0xE0, 0xF5, 0xED), QColor(0x0B, 0x6E, 0x4F)};
        case MaintenanceStatus::attentePiece:
            return {QColor(0xFF, 0xF3, 0xE0), QColor(0xE6, 0x51, 0x00)};
        case MaintenanceStatus::repare:
            return {QColor(0xE6, 0xF7, 0xF0), QColor(0x1E, 0x8E, 0x5A)};
        case MaintenanceStatus::livre:
            return {QColor(0xE6, 0xF7, 0xF0), QColor(0x08, 0x4F, 0x39)};
        case MaintenanceStatus::nonReparable:
            return {QColor(0xFF, 0xEB, 0xEE), QColor(0xC6, 0x28, 0x28)};
    }
    return {};
}

MaintenanceBadgeColours MaintenanceColours::ofPriority(MaintenancePriority priority) {
    switch (priority) {
        case MaintenancePriority::basse:
            return {QColor(0xF5, 0xF5, 0xF5), QColor(0x61, 0x61, 0x61)};
        case MaintenancePriority::normale:
            return {QColor(0xE6, 0xF7, 0xF0), QColor(0x1E, 0x8E, 0x5A)};
        case MaintenancePriority::haute:
            return {QColor(0xFF, 0xF6, 0xE0), QColor(0xE8, 0xA3, 0x17)};
        case MaintenancePriority::urgente:
            return {QColor(0xFF, 0xEB, 0xEE), QColor(0xC6, 0x28, 0x28)};
    }
    return {};
}
