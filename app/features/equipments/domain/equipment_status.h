#pragma once

#include <QList>
#include <QString>

// The condition of an equipment, as the server writes it ("hors_service" for out of service).
enum class EquipmentStatus { neuf, bon, moyen, mauvais, horsService };

// The five conditions in the order forms and filters offer them.
const QList<EquipmentStatus>& equipmentStatuses();
// The text the server uses for a condition.
QString equipmentStatusWire(EquipmentStatus status);
// The condition whose wire text is exactly `text` (case and accents count); `bon` otherwise.
EquipmentStatus equipmentStatusFromValue(const QString& text);
// "EquipmentStatus.horsService": the value's name, for logs and tests.
QString equipmentStatusName(EquipmentStatus status);

// Where an equipment's warranty stands, from its end date.
enum class WarrantyStatus { valid, expiringSoon, expired, unknown };

// "WarrantyStatus.expiringSoon".
QString warrantyStatusName(WarrantyStatus status);
