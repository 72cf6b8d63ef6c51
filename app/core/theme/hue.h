#pragma once

#include <array>

// The named colours a screen may pick for an item that is not a coded value: a module's icon, a
// figure's chip, a chart series. The colour scheme gives each hue its value on the light and the
// dark theme, so a screen names the hue and never the colour.
enum class Hue {
    green,   // the brand's green
    orange,  // the brand's orange
    red,
    blue,
    purple,
    amber,
    leaf,   // the green of a finished state
    grass,  // a lighter green, beside the leaf
};

// Chart series and regions take the hues in this order.
inline constexpr std::array<Hue, 7> kSeriesHues{Hue::orange, Hue::green,  Hue::blue, Hue::red,
                                                Hue::leaf,   Hue::purple, Hue::amber};
