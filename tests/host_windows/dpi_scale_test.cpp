/*
 * Checks ScaleToDpi by scaling one 96 DPI frame to several DPI values, with a DPI of 0 expected to
 * behave like 96.
 */
#include "dpi_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DpiCase {
    UINT dpi;
    ScaledFrame expected;
};

TEST(ScaleToDpiTest, ScalesTheMainWindowFrameAndTruncatesTowardZero) {
    // At 120 DPI the factor is 1.25: the origin 10 becomes 12.5 and is cut to 12, while the width
    // 1280 becomes exactly 1600.
    const std::vector<DpiCase> cases = {
        {96, {10, 10, 1280, 720}},   {120, {12, 12, 1600, 900}}, {144, {15, 15, 1920, 1080}},
        {192, {20, 20, 2560, 1440}}, {0, {10, 10, 1280, 720}},
    };
    for (const DpiCase& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(ScaleToDpi(POINT{10, 10}, SIZE{1280, 720}, c.dpi), c.expected);
    }
}

}  // namespace
