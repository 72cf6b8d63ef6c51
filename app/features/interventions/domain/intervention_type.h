#pragma once

#include <QString>

#include <array>

// The kind of an intervention.
enum class InterventionType { preventive, corrective, urgence, installation };

class InterventionTypes {
  public:
    static constexpr std::array<InterventionType, 4> all{
        InterventionType::preventive, InterventionType::corrective, InterventionType::urgence,
        InterventionType::installation};

    // The text the server sends in `type`.
    static QString value(InterventionType type);
    // The type whose wire text is exactly `value`; `corrective` for any other.
    static InterventionType fromValue(const QString& value);
};
