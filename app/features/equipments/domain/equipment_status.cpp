/*
 * Gives enum values a text prefixed with their type's name, from a local table or the shared wire
 * texts.
 */
#include "features/equipments/domain/equipment_status.h"

QString equipmentStatusName(EquipmentStatus status) {
    // Indexed by the enum's value, so the order must follow EquipmentStatus.
    static const char* const names[] = {"neuf", "bon", "moyen", "mauvais", "horsService"};
    return QStringLiteral("EquipmentStatus.") +
           QString::fromLatin1(names[static_cast<int>(status)]);
}

QString warrantyStatusName(WarrantyStatus status) {
    return QStringLiteral("WarrantyStatus.") + warrantyStatuses.wire(status);
}
