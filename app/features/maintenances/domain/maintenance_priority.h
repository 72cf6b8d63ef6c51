#pragma once

#include "core/domain/coded_values.h"

#include <QString>

#include <array>

// How urgent a maintenance job is, from the lowest.
enum class MaintenancePriority {
    basse,
    normale,
    haute,
    urgente,
};

// The priorities as the server writes them (`priorite`), their labels and tones, from the
// lowest; a text the table does not know reads as "normale".
inline constexpr CodedValues<MaintenancePriority, 4> maintenancePriorities{
    {{
        {MaintenancePriority::basse, u"basse", u"Basse", u"Low", Tone::neutral},
        {MaintenancePriority::normale, u"normale", u"Normale", u"Normal", Tone::success},
        {MaintenancePriority::haute, u"haute", u"Haute", u"High", Tone::warning},
        {MaintenancePriority::urgente, u"urgente", u"Urgente", u"Urgent", Tone::danger},
    }},
    MaintenancePriority::normale};

// The names other features read, over the table.
class MaintenancePriorities {
  public:
    static constexpr std::array<MaintenancePriority, 4> all{
        MaintenancePriority::basse, MaintenancePriority::normale, MaintenancePriority::haute,
        MaintenancePriority::urgente};

    // The text the server sends in `priorite` ("urgente").
    static QString value(MaintenancePriority priority) {
        return maintenancePriorities.wire(priority);
    }
    // The priority whose wire text is exactly `value`; `normale` for any other text.
    static MaintenancePriority fromValue(const QString& value) {
        return maintenancePriorities.fromWire(value);
    }
};
