#include "core/theme/brand_art.h"

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

QColor at(QRgb value, double opacity) {
    QColor c = QColor::fromRgba(value);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

constexpr QRgb kGlow = 0xFF4C9A7C;
constexpr QRgb kBrandGreen = 0xFF0B6E4F;
constexpr QRgb kBrandOrange = 0xFFF77F00;
constexpr QRgb kSpark = 0xFFFFB05C;

BrandArt common() {
    BrandArt a;
    a.veil = argb(0xFF084F39);
    a.illustrationFrom = argb(0xFF0F7D5A);
    a.illustrationTo = argb(0xFF05392A);
    a.glow = argb(kGlow);
    a.spark = argb(kSpark);
    a.quietPage = argb(0xFFFAFAF9);
    return a;
}

}  // namespace

BrandArt BrandArt::light() {
    BrandArt a = common();
    a.auroraFrom = argb(0xFFF4F7F5);
    a.auroraTo = argb(0xFFEAF3EF);
    a.auroraBlobs = {at(kGlow, 0.16), at(kBrandGreen, 0.16), at(kBrandOrange, 0.24),
                     at(kSpark, 0.14)};
    a.glassFill = argb(0xF2FFFFFF);
    a.glassOutline = argb(0x96FFFFFF);
    a.glassShadowNear = argb(0x16000000);
    a.glassShadowFar = argb(0x0C000000);
    return a;
}

BrandArt BrandArt::dark() {
    BrandArt a = common();
    a.auroraFrom = argb(0xFF12161B);
    a.auroraTo = argb(0xFF0E1216);
    a.auroraBlobs = {at(kGlow, 0.10), at(kBrandGreen, 0.10), at(kBrandOrange, 0.08),
                     at(kSpark, 0.05)};
    a.glassFill = argb(0xE61A1D21);
    a.glassOutline = argb(0x12FFFFFF);
    a.glassShadowNear = argb(0x3C000000);
    a.glassShadowFar = argb(0x1E000000);
    return a;
}
