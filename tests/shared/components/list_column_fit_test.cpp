#include "shared/components/list_column_fit.h"

#include <gtest/gtest.h>

namespace {

// Four columns: a reference never hidden, a name that stretches, then two that may go.
const QList<ListColumnNeed> kFitColumns = {
    {100, 0, 0, 0},  // reference: 100 at least, no share, always
    {120, 0, 2, 0},  // name: stretches, always
    {90, 0, 1, 1},   // place: goes last
    {80, 0, 1, 2},   // note: goes first
};

TEST(ListColumnFit, ANarrowerTableDropsTheLeastImportantColumnsFirst) {
    struct Case {
        const char* name;
        int room;
        QList<int> widths;
    };
    const Case cases[] = {
        {"room for all: the rest shared by stretch", 490, {100, 195, 97, 98}},
        {"exactly the least of all", 390, {100, 120, 90, 80}},
        {"a pixel short: the note goes", 389, {100, 192, 97, 0}},
        {"then the place", 309, {100, 209, 0, 0}},
        {"never the columns always shown: they keep their least and the table scrolls",
         150,
         {100, 120, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListColumnFit::widths(kFitColumns, c.room), c.widths);
    }
}

TEST(ListColumnFit, OfTwoAlikeTheOneFurtherRightGoesAndEdgesTakeTheirOwnLeast) {
    const QList<ListColumnNeed> alike = {{100, 0, 1, 0}, {60, 0, 0, 1}, {60, 0, 0, 1}};
    EXPECT_EQ(ListColumnFit::widths(alike, 200), (QList<int>{140, 60, 0}));

    // The last column shown needs more room on the row's edge: once the column after it goes,
    // it takes that room.
    const QList<ListColumnNeed> edged = {{100, 0, 1, 0}, {60, 70, 0, 0}, {50, 0, 0, 1}};
    EXPECT_EQ(ListColumnFit::widths(edged, 210), (QList<int>{100, 60, 50}));
    EXPECT_EQ(ListColumnFit::widths(edged, 200), (QList<int>{130, 70, 0}));
}

}  // namespace
