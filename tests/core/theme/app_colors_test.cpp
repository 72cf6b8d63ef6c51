#include "core/theme/app_colors.h"
#include "core/theme/color_scheme.h"

#include <gtest/gtest.h>

namespace {

TEST(AppColors, SeriesItemsCycleThroughTheSevenChartColours) {
    struct Case {
        int index;
        QRgb expected;
    };
    const Case cases[] = {
        {0, 0xFFF77F00}, {1, 0xFF0B6E4F},  {6, 0xFFE8A317},  {7, 0xFFF77F00},
        {8, 0xFF0B6E4F}, {14, 0xFFF77F00}, {-1, 0xFFE8A317}, {-7, 0xFFF77F00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(AppColors::chartColor(c.index).rgba(), c.expected);
    }
}

TEST(AppColors, DarkContainersAreTheLightAccentsAtTwentyPercent) {
    const ColorScheme dark = ColorScheme::dark();
    EXPECT_EQ(dark.primaryContainer.rgba(), 0x330B6E4Fu);
    EXPECT_EQ(dark.secondaryContainer.rgba(), 0x33F77F00u);
    EXPECT_EQ(dark.tertiaryContainer.rgba(), 0x33F77F00u);
    EXPECT_EQ(dark.errorContainer.rgba(), 0x33C62828u);
}

}  // namespace
