#pragma once

#include "core/domain/coded_values.h"

#include <QString>

#include <array>

// The kind of an intervention.
enum class InterventionType { preventive, corrective, urgence, installation };

// The types as the server writes them (`type`), their labels and tones; a text the table does
// not know reads as "corrective".
inline constexpr CodedValues<InterventionType, 4> interventionTypes{
    {{
        {InterventionType::preventive, u"preventive", u"Préventive", u"Preventive", Tone::info},
        {InterventionType::corrective, u"corrective", u"Corrective", u"Corrective", Tone::caution},
        {InterventionType::urgence, u"urgence", u"Urgence", u"Emergency", Tone::danger},
        {InterventionType::installation, u"installation", u"Installation", u"Installation",
         Tone::success},
    }},
    InterventionType::corrective};

// The names other features read, over the table.
class InterventionTypes {
  public:
    static constexpr std::array<InterventionType, 4> all{
        InterventionType::preventive, InterventionType::corrective, InterventionType::urgence,
        InterventionType::installation};

    // The text the server sends in `type`.
    static QString value(InterventionType type) { return interventionTypes.wire(type); }
    // The type whose wire text is exactly `value`; `corrective` for any other.
    static InterventionType fromValue(const QString& value) {
        return interventionTypes.fromWire(value);
    }
};
