#pragma once

#include "features/equipments/domain/equipment.h"

#include <QDateTime>
#include <QString>

#include <optional>

// How the equipment screens write their values.
class EquipmentFormats {
  public:
    // "07/03/2024".
    static QString date(const QDateTime& at);
    // "1 234,50 FCFA": French grouping and decimal comma, two decimals.
    static QString amount(double value);

    // The header's four counts: all equipment, those in working order (new, good, fair), out of
    // order (poor) and out of service. No figures yet, or a condition the server did not count,
    // count 0.
    struct HeroCounts {
        int total = 0;
        int operational = 0;
        int broken = 0;
        int outOfService = 0;
        bool operator==(const HeroCounts&) const = default;
    };
    static HeroCounts heroCounts(const std::optional<EquipmentStats>& stats);
};
