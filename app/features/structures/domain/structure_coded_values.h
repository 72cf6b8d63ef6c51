#pragma once

#include "core/domain/active_statuses.h"
#include "core/domain/coded_values.h"

#include <QString>

#include <optional>

// The kinds of structure, in the order the filters and the form offer them. A type the server
// writes in another case is the same type; one the table does not know reads as an
// establishment, in the neutral tone.
enum class StructureType { dren, etablissement, service, direction };

inline constexpr CodedValues<StructureType, 4> structureTypes{
    {{
        {StructureType::dren, u"dren", u"DREN", u"DREN", Tone::info},
        {StructureType::etablissement, u"etablissement", u"Établissement", u"Establishment",
         Tone::success},
        {StructureType::service, u"service", u"Service", u"Service", Tone::caution},
        {StructureType::direction, u"direction", u"Direction", u"Directorate", Tone::accent},
    }},
    StructureType::etablissement};

// The type a structure's code names, whatever its case; none for a code the table lacks.
inline std::optional<StructureType> findStructureType(const std::optional<QString>& code) {
    return code ? structureTypes.find(code->toLower()) : std::nullopt;
}

// Active or archived, as every referential shows it.
using StructureStatus = ActiveStatus;
inline constexpr const auto& structureStatuses = activeStatuses;

constexpr StructureStatus structureStatusOf(bool actif) {
    return activeStatusOf(actif);
}
