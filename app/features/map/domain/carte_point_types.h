#pragma once

#include "core/domain/coded_values.h"

// The kinds of point the map shows, with their labels and tones. Any other type the server sends
// is kept and shown as it came, in grey.
enum class CartePointType { equipement, intervention, structure };

inline constexpr CodedValues<CartePointType, 3> cartePointTypes{
    {{
        {CartePointType::equipement, u"equipement", u"Équipement", u"Equipment", Tone::info},
        {CartePointType::intervention, u"intervention", u"Intervention", u"Intervention",
         Tone::danger},
        {CartePointType::structure, u"structure", u"Structure", u"Structure", Tone::progress},
    }},
    CartePointType::structure};

// The types of structure a structure point may be. A structure of another type is shown as its
// type came, in the structures' tone.
enum class CarteStructureType { dren, etablissement, service, direction };

inline constexpr CodedValues<CarteStructureType, 4> carteStructureTypes{
    {{
        {CarteStructureType::dren, u"dren", u"Direction régionale", u"Regional directorate",
         Tone::accent},
        {CarteStructureType::etablissement, u"etablissement", u"Établissement", u"Establishment",
         Tone::progress},
        {CarteStructureType::service, u"service", u"Service", u"Service", Tone::progress},
        {CarteStructureType::direction, u"direction", u"Direction", u"Directorate", Tone::progress},
    }},
    CarteStructureType::etablissement};
