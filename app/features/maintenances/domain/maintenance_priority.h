#pragma once

#include <QString>

#include <array>

// How urgent a maintenance job is, from the lowest.
enum class MaintenancePriority {
    basse,
    normale,
    haute,
    urgente,
};

class MaintenancePriorities {
  public:
    static constexpr std::array<MaintenancePriority, 4> all{
        MaintenancePriority::basse, MaintenancePriority::normale, MaintenancePriority::haute,
        MaintenancePriority::urgente};

    // The text the server sends in `priorite` ("urgente").
    static QString value(MaintenancePriority priority);
    // The priority whose wire text is exactly `value`; `normale` for any other text.
    static MaintenancePriority fromValue(const QString& value);
};
