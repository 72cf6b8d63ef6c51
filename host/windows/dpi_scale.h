#pragma once

#include <windows.h>

// A window's frame in physical pixels.
struct ScaledFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScaledFrame&) const = default;
};

// Scales a frame given in logical pixels (96 DPI) to `dpi`, each value truncated toward zero. An
// unknown DPI (0) leaves the frame unscaled.
ScaledFrame ScaleToDpi(POINT origin, SIZE size, UINT dpi);
