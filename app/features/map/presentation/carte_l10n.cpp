/*
 * Picks the label of a map point by first resolving its type, then, for structures, handing over
 * to the structure-type table.
 */
#include "features/map/presentation/carte_l10n.h"

#include "features/map/domain/carte_point_types.h"
#include "l10n/app_localizations.h"

QString CarteL10n::mapPointTypeLabel(const AppLocalizations& l10n, const QString& type,
                                     const std::optional<QString>& typeStructure) {
    const std::optional<CartePointType> known = cartePointTypes.find(type);
    // An unknown type gives an empty optional, which does not equal structure, so it goes to
    // labelOfWire below and typeStructure is ignored.
    if (known == CartePointType::structure) {
        return mapTypeStructureLabel(l10n, typeStructure);
    }
    return cartePointTypes.labelOfWire(type, l10n);
}

QString CarteL10n::mapTypeStructureLabel(const AppLocalizations& l10n,
                                         const std::optional<QString>& typeStructure) {
    if (!typeStructure) {
        return cartePointTypes.label(CartePointType::structure, l10n);
    }
    return carteStructureTypes.labelOfWire(*typeStructure, l10n);
}
