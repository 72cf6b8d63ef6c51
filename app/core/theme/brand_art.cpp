/*
 * Builds the artwork colours for the light and the dark theme. Both start from one shared set and
 * then add their own aurora and glass values, so a colour changed in the shared set changes in
 * both themes.
 */
#include "core/theme/brand_art.h"

namespace {

QColor artRgba(QRgb value) {
    return QColor::fromRgba(value);
}

// Replaces the alpha of `value` rather than scaling it: kGlow at 0.16 keeps its red, green and
// blue and is drawn at 16 %.
QColor artAt(QRgb value, double opacity) {
    QColor c = QColor::fromRgba(value);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

constexpr QRgb kGlow = 0xFF4C9A7C;
constexpr QRgb kBrandGreen = 0xFF0B6E4F;
constexpr QRgb kBrandOrange = 0xFFF77F00;
constexpr QRgb kSpark = 0xFFFFB05C;

// Leaves the aurora and glass colours as invalid QColors, so light() and dark() must each set
// every one of them.
BrandArt common() {
    BrandArt a;
    a.veil = artRgba(0xFF084F39);
    a.illustrationFrom = artRgba(0xFF0F7D5A);
    a.illustrationTo = artRgba(0xFF05392A);
    a.glow = artRgba(kGlow);
    a.spark = artRgba(kSpark);
    a.quietPage = artRgba(0xFFFAFAF9);
    return a;
}

}  // namespace

BrandArt BrandArt::light() {
    BrandArt a = common();
    a.auroraFrom = artRgba(0xFFF4F7F5);
    a.auroraTo = artRgba(0xFFEAF3EF);
    a.auroraBlobs = {artAt(kGlow, 0.16), artAt(kBrandGreen, 0.16), artAt(kBrandOrange, 0.24),
                     artAt(kSpark, 0.14)};
    a.glassFill = artRgba(0xF2FFFFFF);
    a.glassOutline = artRgba(0x96FFFFFF);
    a.glassShadowNear = artRgba(0x16000000);
    a.glassShadowFar = artRgba(0x0C000000);
    return a;
}

BrandArt BrandArt::dark() {
    BrandArt a = common();
    a.auroraFrom = artRgba(0xFF12161B);
    a.auroraTo = artRgba(0xFF0E1216);
    // The same four hues in the same order as in light(), only fainter.
    a.auroraBlobs = {artAt(kGlow, 0.10), artAt(kBrandGreen, 0.10), artAt(kBrandOrange, 0.08),
                     artAt(kSpark, 0.05)};
    a.glassFill = artRgba(0xE61A1D21);
    a.glassOutline = artRgba(0x12FFFFFF);
    a.glassShadowNear = artRgba(0x3C000000);
    a.glassShadowFar = artRgba(0x1E000000);
    return a;
}
