/*
 * Multiplies position and size alike by dpi / 96: at 120 DPI the factor is 1.25, so 1280 becomes
 * 1600 and 10 becomes 12.
 */
#include "dpi_scale.h"

ScaledFrame ScaleToDpi(POINT origin, SIZE size, UINT dpi) {
    const double scale = dpi == 0 ? 1.0 : static_cast<double>(dpi) / 96.0;
    const auto scaled = [scale](LONG value) {
        return static_cast<int>(value * scale);
    };
    return {scaled(origin.x), scaled(origin.y), scaled(size.cx), scaled(size.cy)};
}
