/*
 * Checks which region a structure form starts with, given the server's list of regions and the
 * region the structure already has, and how the list becomes the options of a field.
 */
#include "features/structures/presentation/structure_region_choice.h"

#include <gtest/gtest.h>

TEST(StructureRegionChoice, AnEditKeepsItsRegionAndOtherwiseTheFirstListedIsChosen) {
    const QList<StructureRegion> listed = {{3, QStringLiteral("Abidjan")},
                                           {7, QStringLiteral("Bouaké")}};
    struct Case {
        const char* name;
        Result<QList<StructureRegion>> answer;
        std::optional<int> kept;
        QVariant wanted;
    };
    // With regions 3 and 7 listed, a kept 9 still wins, while nothing kept gives the first listed,
    // 3. An empty list has no first region, and after a failed answer nothing is wanted even
    // though 7 was kept.
    const Case cases[] = {
        {"a new structure", listed, std::nullopt, 3},
        {"an edit, even of a region not listed", listed, 9, 9},
        {"an edit without a region", listed, std::nullopt, 3},
        {"an empty list", QList<StructureRegion>(), std::nullopt, QVariant()},
        {"a failed answer", fail(ServerFailure()), 7, QVariant()},
    };
    for (const Case& c : cases) {
        const StructureRegionChoice choice = structureRegionChoice(c.answer, c.kept);
        EXPECT_EQ(choice.wanted, c.wanted) << c.name;
        // value_or turns the failure into an empty list, so the failed case expects no regions.
        EXPECT_EQ(choice.regions, c.answer.value_or(QList<StructureRegion>())) << c.name;
    }
    const StructureRegionChoice choice = structureRegionChoice(listed, std::nullopt);
    // Each option takes the region's name as its label and the id as its value, in the order
    // listed.
    const QList<FieldOption> options = {{QStringLiteral("Abidjan"), 3},
                                        {QStringLiteral("Bouaké"), 7}};
    EXPECT_EQ(choice.options, options);
}
