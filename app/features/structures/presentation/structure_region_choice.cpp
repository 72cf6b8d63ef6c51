/*
 * Turns the region answer into form options valued by id: regions 4 and 7 start on 7 if 7 is kept,
 * on 4 if none is.
 */
#include "features/structures/presentation/structure_region_choice.h"

StructureRegionChoice structureRegionChoice(const Result<QList<StructureRegion>>& answer,
                                            std::optional<int> kept) {
    StructureRegionChoice choice;
    choice.regions = answer.value_or(QList<StructureRegion>());
    for (const StructureRegion& r : choice.regions) {
        choice.options.append({r.label, r.id});
    }
    // A kept id is not checked against the list. A failed answer leaves `wanted` invalid.
    if (answer && kept) {
        choice.wanted = *kept;
    } else if (!choice.options.isEmpty()) {
        choice.wanted = choice.options.first().value;
    }
    return choice;
}
