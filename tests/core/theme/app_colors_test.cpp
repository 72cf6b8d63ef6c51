/*
 * Pins the colour values that the rest of the interface relies on: the cycle of chart colours, the
 * translucent containers of the dark scheme, and the pairs of fill and ink for each tone.
 */
#include "core/theme/app_colors.h"
#include "core/theme/color_scheme.h"
#include "core/theme/tone_colours.h"

#include <gtest/gtest.h>

namespace {

TEST(AppColors, SeriesItemsCycleThroughTheSevenChartColours) {
    struct Case {
        int index;
        QRgb expected;
    };
    // The index wraps modulo seven in both directions: 8 gives entry 1, 14 gives entry 0, -1 gives
    // the last entry, 6, and -7 gives entry 0. A plain C++ remainder would leave -1 negative.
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
    // The alpha byte 0x33 is 51, and 51 / 255 is 20 %.
    EXPECT_EQ(dark.primaryContainer.rgba(), 0x330B6E4Fu);
    EXPECT_EQ(dark.secondaryContainer.rgba(), 0x33F77F00u);
    EXPECT_EQ(dark.tertiaryContainer.rgba(), 0x33F77F00u);
    EXPECT_EQ(dark.errorContainer.rgba(), 0x33C62828u);
}

TEST(ToneColours, EachFillIsAPaleGroundUnderItsInk) {
    const Tone tones[] = {Tone::neutral,  Tone::info,    Tone::warning, Tone::caution, Tone::accent,
                          Tone::progress, Tone::success, Tone::strong,  Tone::danger};
    for (const Tone tone : tones) {
        SCOPED_TRACE(static_cast<int>(tone));
        EXPECT_GT(ToneColours::fill(tone).lightnessF(), 0.9);
        EXPECT_LT(ToneColours::of(tone).lightnessF(), ToneColours::fill(tone).lightnessF());
    }
    EXPECT_EQ(ToneColours::fill(Tone::danger), QColor(0xFF, 0xEB, 0xEE));
    EXPECT_EQ(ToneColours::fill(Tone::success), ToneColours::fill(Tone::strong));
}

}  // namespace
