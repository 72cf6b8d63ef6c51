#pragma once

#include "features/equipments/domain/equipment_status.h"

#include <QColor>

// The four colours of a condition or warranty badge, in the light or the dark theme: a pale
// background and border of the hue, a dot, and the label.
struct EquipmentBadgeColours {
    QColor background;
    QColor border;
    QColor dot;
    QColor text;

    static EquipmentBadgeColours of(EquipmentStatus status, bool dark);
    static EquipmentBadgeColours of(WarrantyStatus status, bool dark);

    bool operator==(const EquipmentBadgeColours&) const = default;
};
