#include "features/equipments/domain/equipment_status.h"

const QList<EquipmentStatus>& equipmentStatuses() {
    static const QList<EquipmentStatus> all{EquipmentStatus::neuf, EquipmentStatus::bon,
                                            EquipmentStatus::moyen, EquipmentStatus::mauvais,
                                            EquipmentStatus::horsService};
    return all;
}

QString equipmentStatusWire(EquipmentStatus status) {
    switch (status) {
        case EquipmentStatus::neuf:
            return QStringLiteral("neuf");
        case EquipmentStatus::bon:
            return QStringLiteral("bon");
        case EquipmentStatus::moyen:
            return QStringLiteral("moyen");
        case EquipmentStatus::mauvais:
            return QStringLiteral("mauvais");
        case EquipmentStatus::horsService:
            return QStringLiteral("hors_service");
    }
    return QStringLiteral("bon");
}

EquipmentStatus equipmentStatusFromValue(const QString& text) {
    for (EquipmentStatus status : equipmentStatuses()) {
        if (equipmentStatusWire(status) == text) {
            return status;
        }
    }
    return EquipmentStatus::bon;
}

QString equipmentStatusName(EquipmentStatus status) {
    static const char* const names[] = {"neuf", "bon", "moyen", "mauvais", "horsService"};
    return QStringLiteral("EquipmentStatus.") +
           QString::fromLatin1(names[static_cast<int>(status)]);
}

QString warrantyStatusName(WarrantyStatus status) {
    static const char* const names[] = {"valid", "expiringSoon", "expired", "unknown"};
    return QStringLiteral("WarrantyStatus.") + QString::fromLatin1(names[static_cast<int>(status)]);
}
